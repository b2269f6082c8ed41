// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ascii_case.h"

#include <string>
#include <string_view>

// Orders two texts with only the ASCII letters A-Z folded to a-z, unit by unit as unsigned
// numbers, a prefix first. Negative, zero or positive, as a sort callback returns.
int CompareStringsNoCase(std::u16string_view left, std::u16string_view right);

// The text with A-Z folded to a-z. Folded texts compared unit by unit are in the order of
// CompareStringsNoCase, so a sort can fold each text once instead of in every comparison.
std::u16string FoldCase(std::u16string_view text);

// Orders two texts unit by unit after passing every unit through fold; a prefix sorts first.
template <typename Fold>
int CompareFolded(std::u16string_view left, std::u16string_view right, Fold fold) {
    const std::size_t common = left.size() < right.size() ? left.size() : right.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Equal units stay equal after folding; most compared texts share a long prefix.
        if (left[i] == right[i])
            continue;
        const int difference = static_cast<int>(fold(left[i])) - static_cast<int>(fold(right[i]));
        if (difference != 0)
            return difference;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

// The upper-case order: a-z mapped to A-Z before comparing.
inline int CompareStringsUpperCase(std::u16string_view left, std::u16string_view right) {
    return CompareFolded(left, right, platform::ToUpperAscii);
}
