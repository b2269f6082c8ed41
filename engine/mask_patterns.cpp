// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/mask_patterns.h"

// Cuts the mask into views of the caller's text, which must outlive the result.
std::vector<std::u16string_view> SplitFileMask(std::u16string_view fileMask) {
    constexpr std::u16string_view kSeparators = u",;|";
    std::vector<std::u16string_view> patterns;
    std::size_t start = 0;
    while (start <= fileMask.size()) {
        std::size_t end = fileMask.find_first_of(kSeparators, start);
        if (end == std::u16string_view::npos)
            end = fileMask.size();
        if (end > start)
            patterns.push_back(fileMask.substr(start, end - start));
        // After the last piece this is size + 1, which ends the loop, for an empty mask too.
        start = end + 1;
    }
    return patterns;
}
