// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_pattern.h"

#include "engine/date_taken_text.h"
#include "engine/decimal_text.h"
#include "platform/local_date.h"

namespace {

// 3000-12-31 23:59:59 UTC, the latest time a subfolder text is made for. Earlier than 1970
// and later than this, the text is empty, the same on every system whatever its own time
// functions would take.
constexpr std::int64_t kLatestTime = 32535215999;

// Appends the expansion of the conversion named by unit; false when it is none of ours.
bool AppendConversion(std::u16string& text, char16_t unit, const platform::LocalDate& date) {
    switch (unit) {
    case u'Y':
        AppendDecimal(text, date.year, 4);
        return true;
    case u'y':
        AppendDecimal(text, date.year % 100, 2);
        return true;
    case u'm':
        AppendDecimal(text, date.month, 2);
        return true;
    case u'd':
        AppendDecimal(text, date.day, 2);
        return true;
    case u'%':
        text.push_back(u'%');
        return true;
    default:
        return false;
    }
}

std::u16string ExpandDatePattern(const platform::LocalDate& date, std::u16string_view datePattern) {
    std::u16string text;
    text.reserve(datePattern.size() < MAX_SUBFOLDER_TEXT ? datePattern.size() + 8
                                                         : MAX_SUBFOLDER_TEXT + 4);
    for (std::size_t i = 0; i < datePattern.size(); ++i) {
        // A percent sign that starts no conversion of ours stands for itself.
        const bool converted = datePattern[i] == u'%' && i + 1 < datePattern.size() &&
                               AppendConversion(text, datePattern[i + 1], date);
        if (converted)
            ++i;
        else
            text.push_back(datePattern[i]);
        if (text.size() > MAX_SUBFOLDER_TEXT)
            return {};
    }
    return text;
}

} // namespace

std::u16string FormatDatePattern(std::int64_t time, std::u16string_view datePattern) {
    if (time < 0 || time > kLatestTime)
        return {};
    platform::LocalDate date;
    if (!platform::GetLocalDate(time, date))
        return {};
    return ExpandDatePattern(date, datePattern);
}

std::u16string FormatDatePattern(const platform::LocalDate& date, std::u16string_view datePattern) {
    if (date.year < kFirstDateTakenYear || date.year > kLastDateTakenYear)
        return {};
    return ExpandDatePattern(date, datePattern);
}
