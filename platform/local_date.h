// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A day of the calendar as the user's clock shows it.
struct LocalDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
};

// The date in the system's time zone, summer time included, of a time in seconds since 1970
// UTC; false when the system cannot convert that time.
bool GetLocalDate(std::int64_t time, LocalDate& date);

} // namespace platform
