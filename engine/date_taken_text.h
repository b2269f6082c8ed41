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
