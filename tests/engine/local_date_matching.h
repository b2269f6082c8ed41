// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <ostream>

// Lets the tests compare and print days, and days that may be missing, with EXPECT_EQ.
namespace platform {

inline bool operator==(const LocalDate& one, const LocalDate& other) {
    return one.year == other.year && one.month == other.month && one.day == other.day;
}

inline void PrintTo(const LocalDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}

} // namespace platform
