// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/decimal_text.h"

#include <array>

// Collects the digits last first, then appends sign, zeros and the digits reversed: -5 with
// minimumDigits 3 gives -005, the sign not counted.
void AppendDecimal(std::u16string& text, long long value, int minimumDigits) {
    // The digits from the last one on; the most negative value has 19.
    std::array<char16_t, 20> digits{};
    std::size_t count = 0;
    // Negated as unsigned, since the most negative value has no positive long long.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // Runs at least once, so that 0 gives a digit.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        text.push_back(u'-');
    for (int padding = static_cast<int>(count); padding < minimumDigits; ++padding)
        text.push_back(u'0');
    while (count > 0)
        text.push_back(digits[--count]);
}
