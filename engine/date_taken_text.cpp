// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_text.h"

#include <cstddef>

namespace {

// Brings date texts, UTC seconds and separate numbers to a day, and lets a day out only when it
// exists in the calendar and its year lies within these bounds. The text parser moves one position
// through the text with ReadDigits and Skip, and gives up at the first mismatch.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 3000;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; IsUsable tests it before calling.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsUsable(const platform::LocalDate& date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 &&
           date.month <= 12 && date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// Reads exactly the count of decimal digits at the position and moves past them.
bool ReadDigits(std::string_view text, std::size_t& position, std::size_t count, int& value) {
    // The position must not lie past the end, or the unsigned subtraction would wrap and the test
    // pass.
    if (text.size() - position < count)
        return false;
    value = 0;
    for (std::size_t end = position + count; position < end; ++position) {
        const char digit = text[position];
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + (digit - '0');
    }
    return true;
}

bool Skip(std::string_view text, std::size_t& position, char expected) {
    if (position >= text.size() || text[position] != expected)
        return false;
    ++position;
    return true;
}

// A time of day "HH:MM" with optional ":SS" at the position; what follows (fractions, a
// zone) is not the day's business.
bool IsTimeOfDay(std::string_view text, std::size_t position) {
    int hour = 0;
    int minute = 0;
    if (!ReadDigits(text, position, 2, hour) || !Skip(text, position, ':') ||
        !ReadDigits(text, position, 2, minute) || hour > 23 || minute > 59)
        return false;
    // "10:30" is complete without seconds, but "10:30:" fails, since a colon must bring two
    // digits.
    int second = 0;
    // 60 is a leap second.
    return !Skip(text, position, ':') || (ReadDigits(text, position, 2, second) && second <= 60);
}

// Exif pads its fixed-length texts with NULs or spaces.
std::string_view WithoutPadding(std::string_view text) {
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<platform::LocalDate> ParseDateTakenText(std::string_view text) {
    text = WithoutPadding(text);
    platform::LocalDate date;
    std::size_t position = 0;
    // A bare year ends here, which also keeps the read of the separator within the text.
    if (!ReadDigits(text, position, 4, date.year) || position == text.size())
        return std::nullopt;
    // Exif separates the fields with colons, ISO 8601 with hyphens; one text keeps to one.
    const char separator = text[position];
    // The second separator must equal the first: "2024:05:01" passes, "2024:05-01" does not.
    if ((separator != ':' && separator != '-') || !Skip(text, position, separator) ||
        !ReadDigits(text, position, 2, date.month) || !Skip(text, position, separator) ||
        !ReadDigits(text, position, 2, date.day))
        return std::nullopt;
    if (position < text.size()) {
        const char beforeTime = text[position];
        if ((beforeTime != 'T' && beforeTime != ' ') || !IsTimeOfDay(text, position + 1))
            return std::nullopt;
    }
    // Digits alone let "2023:02:29" come this far; the calendar test rejects it.
    if (!IsUsable(date))
        return std::nullopt;
    return date;
}

std::optional<platform::LocalDate> DateTakenFromUtc(std::int64_t secondsSince1970) {
    platform::LocalDate date;
    // The bounds are tested on the local day, after the conversion.
    if (!platform::GetLocalDate(secondsSince1970, date) || !IsUsable(date))
        return std::nullopt;
    return date;
}

std::optional<platform::LocalDate> DateTakenFromDay(int year, int month, int day) {
    const platform::LocalDate date{year, month, day};
    if (!IsUsable(date))
        return std::nullopt;
    return date;
}

std::int64_t SecondsSince1970(std::int64_t ticks, std::int64_t ticksPerSecond,
                              std::int64_t epochSince1970) {
    // Rounds down, where division alone rounds toward zero: -1500 ticks at 1000 a second give -1
    // with remainder -500, so -2. ticksPerSecond must be positive.
    std::int64_t seconds = ticks / ticksPerSecond;
    if (ticks % ticksPerSecond < 0)
        --seconds;
    return seconds + epochSince1970;
}
