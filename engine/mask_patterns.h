// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

// The file mask split at every ',', ';' and '|'; empty pieces are dropped and nothing is
// trimmed, so a space after a comma belongs to the next pattern.
std::vector<std::u16string_view> SplitFileMask(std::u16string_view fileMask);
