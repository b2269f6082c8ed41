// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Appends the value in decimal, a minus sign first when negative, with leading zeros up to
// minimumDigits digits.
void AppendDecimal(std::u16string& text, long long value, int minimumDigits = 1);
