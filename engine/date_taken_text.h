// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The texts and times that metadata gives a date taken in, turned into the day a folder is
// named by.

// The day of a date and time text as it stands, with no time-zone conversion: Exif's
// "YYYY:MM:DD HH:MM:SS" and XMP's ISO 8601 "YYYY-MM-DD", with or without a time after a
// 'T' or a space and any zone after that. nullopt for an unparsable text, a zero date, a field
// out of range or a day outside 1970 to 3000.
std::optional<platform::LocalDate> ParseDateTakenText(std::string_view text);

// The local day of a time in seconds since 1970 UTC, under the same bounds.
std::optional<platform::LocalDate> DateTakenFromUtc(std::int64_t secondsSince1970);

// The day a clock showed, as a clip's own fields give it, under the same bounds.
std::optional<platform::LocalDate> DateTakenFromDay(int year, int month, int day);

// Seconds since 1970 UTC, rounded down, of a count of ticks of the rate given (ticks a second)
// from an epoch that lies the seconds given after 1970 (before it, when negative).
std::int64_t SecondsSince1970(std::int64_t ticks, std::int64_t ticksPerSecond,
                              std::int64_t epochSince1970);
