// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/decimal_text.h"

void AppendDecimal(std::u16string& text, long long value, int minimumDigits) {
    std::string digits = std::to_string(value);
    if (value < 0) {
        text.push_back(u'-');
        digits.erase(0, 1);
    }
    for (int padding = static_cast<int>(digits.size()); padding < minimumDigits; ++padding)
        text.push_back(u'0');
    text.append(digits.begin(), digits.end());
}
