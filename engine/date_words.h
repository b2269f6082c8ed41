// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The pieces of dates written in words, as C's asctime and mail headers write them
// ("Sun Mar 17 10:44:12 2002", "Sun, 17 Mar 2002 10:44:12 +0000").

// The month of its English three-letter name in any case, 1 to 12; 0 for another word.
int MonthNumber(std::string_view name);

// The decimal number that is the whole text, of at most the digits given; -1 for another text.
int WholeNumber(std::string_view text, std::size_t maxDigits);

// Splits the text at runs of spaces into the words given; the count, or one more than there is
// room for when the text has more.
std::size_t SplitWords(std::string_view text, std::span<std::string_view> words);
