// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ascii_case.h"
#include "platform/folder_search.h"
#include "platform/text_convert.h"

namespace platform {

namespace {

// '?' stands for one character, so a surrogate pair counts as one.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    const bool pair =
        at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
    return pair ? 2 : 1;
}

} // namespace

bool IsDotEntry(std::u16string_view name) {
    return name == u"." || name == u"..";
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern == u"*.*")
        return true;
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
