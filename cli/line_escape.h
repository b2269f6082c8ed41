// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A name as one line's column shows it, so that a file is always one line and its columns
// split at the one tab between them: a tab becomes \t, a line break \n, a backslash that is no
// folder separator \\, and every other control character \xHH. All else stays as it is, the
// bytes of a name that are not UTF-8 included. Appended to the line being built.
void AppendEscapedForLine(std::u16string_view text, std::u16string& line);
