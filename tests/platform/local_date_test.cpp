// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_date.h"
#include "tests/platform/environment_setting.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

struct DateCase {
    const char* zone;
    std::int64_t time;
    int year, month, day;
};

// Central European time, with its summer time from the last Sunday of March to that of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

const DateCase kDateCases[] = {
    {"UTC0", 0, 1970, 1, 1},
    {"UTC0", 32535215999, 3000, 12, 31},      // 3000-12-31 23:59:59 UTC
    {"<+14>-14", 1367710200, 2013, 5, 5},     // 2013-05-04 23:30 UTC, the next day there
    {"<-12>12", 1367627400, 2013, 5, 3},      // 2013-05-04 00:30 UTC, the day before there
    {"<+01>-1", 1356996600, 2013, 1, 1},      // 2012-12-31 23:30 UTC, a new year there
    {"<+01>-1", 1709161200, 2024, 2, 29},     // 2024-02-28 23:00 UTC, a leap day there
    {kCentralEurope, 1367706600, 2013, 5, 5}, // 2013-05-04 22:30 UTC, 00:30 in summer time
    {kCentralEurope, 1356996600, 2013, 1, 1}, // 2012-12-31 23:30 UTC, 00:30 in winter time
};

TEST(LocalDate, TakesTheDayInTheSystemTimeZone) {
#ifdef _WIN32
    GTEST_SKIP() << "the time zone comes from the system's settings here, not from TZ";
#endif
    for (const DateCase& date : kDateCases) {
        SCOPED_TRACE(std::string(date.zone) + " at " + std::to_string(date.time));
        const platform_test::TimeZoneSetting zone(date.zone);
        platform::LocalDate local;
        ASSERT_TRUE(platform::GetLocalDate(date.time, local));
        EXPECT_EQ(local.year, date.year);
        EXPECT_EQ(local.month, date.month);
        EXPECT_EQ(local.day, date.day);
    }
}

#ifdef _WIN32
// Noon in UTC is the same day in every time zone within eleven hours of it, whatever zone the
// machine is set to: the conversion's calendar, its leap years and the range it takes.
TEST(LocalDate, TakesTheCalendarDayAtNoonInAnyZone) {
    struct NoonCase {
        std::int64_t time;
        int year, month, day;
    };
    const NoonCase cases[] = {
        {43200, 1970, 1, 1},         {1367668800, 2013, 5, 4},   {951825600, 2000, 2, 29},
        {1709208000, 2024, 2, 29},   {1735646400, 2024, 12, 31}, {4107585600, 2100, 3, 1},
        {32535172800, 3000, 12, 31},
    };
    for (const NoonCase& noon : cases) {
        SCOPED_TRACE(noon.time);
        platform::LocalDate local;
        ASSERT_TRUE(platform::GetLocalDate(noon.time, local));
        EXPECT_EQ(local.year, noon.year);
        EXPECT_EQ(local.month, noon.month);
        EXPECT_EQ(local.day, noon.day);
    }
}
#endif

} // namespace
