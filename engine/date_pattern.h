// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/catalogue_rule.h"
#include "platform/local_date.h"

#include <cstdint>
#include <string>
#include <string_view>

// The subfolder text of a date pattern for a time in seconds since 1970 UTC, taken in local
// time. Only %Y, %y, %m, %d and %% are expanded; any other character stands for itself.
// Empty when it would exceed MAX_SUBFOLDER_TEXT, or for a time before 1970 or after
// 3000-12-31 23:59:59 UTC.
std::u16string FormatDatePattern(std::int64_t time, std::u16string_view datePattern);

// The subfolder text of a date pattern for a day as it stands, with no time-zone conversion
// (a camera's wall-clock date). Empty when it would exceed MAX_SUBFOLDER_TEXT, or for a year
// before 1800 or after 3000, the years a date taken may fall in.
std::u16string FormatDatePattern(const platform::LocalDate& date, std::u16string_view datePattern);
