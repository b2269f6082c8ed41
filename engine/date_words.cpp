// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_words.h"

#include <algorithm>
#include <iterator>

// Takes worded dates apart without allocating: SplitWords yields views into the caller's text,
// which must outlive them, and the other two turn such a word into a number, with 0 or -1 as
// failure.
int MonthNumber(std::string_view name) {
    constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() != 3)
        return 0;
    for (std::size_t month = 0; month < std::size(kMonths); ++month) {
        if (std::ranges::equal(name, kMonths[month], [](char one, char lower) {
                return (one >= 'A' && one <= 'Z' ? static_cast<char>(one - 'A' + 'a') : one) ==
                       lower;
            }))
            return static_cast<int>(month) + 1;
    }
    return 0;
}

int WholeNumber(std::string_view text, std::size_t maxDigits) {
    // The length limit also bounds the value below: up to 9 digits fit a 32-bit int.
    if (text.empty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

std::size_t SplitWords(std::string_view text, std::span<std::string_view> words) {
    std::size_t count = 0;
    // When only spaces are left the search gives npos, which min cuts to the whole length,
    // emptying the text.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    while (!text.empty()) {
        // A sixth word with room for five returns 6, the first five still filled.
        if (count == words.size())
            return count + 1;
        const std::size_t end = std::min(text.find(' '), text.size());
        words[count++] = text.substr(0, end);
        text.remove_prefix(end);
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
    return count;
}
