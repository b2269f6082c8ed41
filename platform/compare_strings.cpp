// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/compare_strings.h"

#include "platform/ascii_case.h"

// Both functions fold through ToLowerAscii, which keeps their orders alike.
int CompareStringsNoCase(std::u16string_view left, std::u16string_view right) {
    return CompareFolded(left, right, platform::ToLowerAscii);
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    // One unit becomes one unit, so the length stays.
    for (char16_t& unit : folded)
        unit = platform::ToLowerAscii(unit);
    return folded;
}
