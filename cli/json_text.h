// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Appends the text as a JSON string, quotes included, in UTF-8. " and \ are escaped, every
// control character and every lone surrogate is written \uXXXX: a byte of a file name that is
// not UTF-8, which the program holds as U+DC80 to U+DCFF, comes out as \udc80 to \udcff, so a
// reader gets the name's exact bytes back (Python: json.loads, then
// .encode("utf-8", "surrogateescape")).
void AppendJsonString(std::string& out, std::u16string_view text);
