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

} // namespace
