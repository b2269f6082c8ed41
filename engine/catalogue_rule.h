// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The characters a catalogue rule may not hold, in the order the window quotes them.
inline constexpr std::u16string_view INVALID_RULE_CHARS = u"/:*?\"<>|";

// Offered when no rules are stored, in this order.
inline constexpr std::array<std::u16string_view, 8> DEFAULT_CATALOGUE_RULES = {
    u"YYYY\\YYYYMM", u"YYYY\\YYYYMMDD", u"YYYY\\YYYY-MM", u"YYYY\\YYYY-MM-DD",
    u"YYYYMM",       u"YYYYMMDD",       u"YYYY-MM",       u"YYYY-MM-DD"};
inline constexpr std::u16string_view DEFAULT_CURRENT_RULE = u"YYYY\\YYYYMMDD";

// The longest subfolder text a date pattern may expand to.
inline constexpr std::size_t MAX_SUBFOLDER_TEXT = 127;

// Turns the rule into a date pattern in place (YYYY, YY, MM, DD become %Y, %y, %m, %d; a
// percent sign is escaped). Returns false when the result holds one of INVALID_RULE_CHARS;
// the text is converted either way.
bool ConvertCatalogueRule(std::u16string& rule);
