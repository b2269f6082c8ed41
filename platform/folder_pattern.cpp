// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ascii_case.h"
#include "platform/compare_strings.h"
#include "platform/folder_search.h"
#include "platform/text_convert.h"

#include <algorithm>

namespace platform {

namespace {

// '?' stands for one character, so a surrogate pair counts as one.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    const bool pair =
        at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
    return pair ? 2 : 1;
}

bool IsWildcard(char16_t unit) {
    return unit == u'*' || unit == u'?';
}

// The usual mask, "*" and a plain tail such as "*.jpg", matches by the name's end alone. A tail
// that begins inside a surrogate pair is left to the scan, whose '*' takes whole characters.
bool IsStarAndPlainTail(std::u16string_view pattern) {
    return pattern.size() > 1 && pattern[0] == u'*' && !IsLowSurrogate(pattern[1]) &&
           std::none_of(pattern.begin() + 1, pattern.end(), IsWildcard);
}

} // namespace

bool IsDotEntry(std::u16string_view name) {
    return name == u"." || name == u"..";
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern == u"*.*")
        return true;
    if (IsStarAndPlainTail(pattern)) {
        const std::u16string_view tail = pattern.substr(1);
        return name.size() >= tail.size() &&
               CompareFolded(name.substr(name.size() - tail.size()), tail, ToLowerAscii) == 0;
    }
    // Greedy scan that returns to the last '*' on a mismatch: linear for the usual patterns
    // and never worse than name length times pattern length.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::u16string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == u'?') {
            n += CharacterLength(name, n);
            ++p;
        } else if (p < pattern.size() && ToLowerAscii(pattern[p]) == ToLowerAscii(name[n])) {
            ++n;
            ++p;
        } else if (starPattern != std::u16string_view::npos) {
            p = starPattern + 1;
            starName += CharacterLength(name, starName);
            n = starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace platform
