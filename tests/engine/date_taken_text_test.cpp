// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_text.h"
#include "tests/engine/local_date_matching.h"
#include "tests/platform/environment_setting.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

// The text is a view rather than a C string, so a case can hold a NUL character and a known
// length. An empty date means that the parser must refuse the text.
struct TextCase {
    std::string_view text;
    std::optional<platform::LocalDate> date;
};

// Without an initializer the optional is empty, and two empty optionals compare equal, so a
// refusal is checked by the same EXPECT_EQ as a date.
constexpr std::optional<platform::LocalDate> kNone;

// The cases sit on both sides of each limit: years 1800 and 3000 pass while 1799 and 3001 do not,
// and second 60 passes while 61 does not. 29 February passes in 2000 but not in 1900, as a century
// year is a leap year only when 400 divides it. The case with an explicit length of 20 is the
// usual 19 characters and a NUL, which a plain literal would lose on its way into the view.
const TextCase kTextCases[] = {
    {"2013:05:04 21:30:00", platform::LocalDate{2013, 5, 4}},
    {"2013:05:04", platform::LocalDate{2013, 5, 4}},
    {std::string_view("2013:05:04 21:30:00\0", 20), platform::LocalDate{2013, 5, 4}},
    {"2013:05:04 21:30:00 ", platform::LocalDate{2013, 5, 4}},
    // ISO 8601: the date as it stands, whatever the zone.
    {"2019-03-04T23:30:00+02:00", platform::LocalDate{2019, 3, 4}},
    {"2019-03-04T23:30:00.25-11:00", platform::LocalDate{2019, 3, 4}},
    {"2019-03-04T23:30Z", platform::LocalDate{2019, 3, 4}},
    {"2019-03-04", platform::LocalDate{2019, 3, 4}},
    {"2016:02:29 10:00:00", platform::LocalDate{2016, 2, 29}},
    {"2000:02:29 10:00:00", platform::LocalDate{2000, 2, 29}},
    {"1970:01:01 00:00:00", platform::LocalDate{1970, 1, 1}},
    {"3000:12:31 23:59:60", platform::LocalDate{3000, 12, 31}},
    {"0000:00:00 00:00:00", kNone},
    {"    :  :     :  :  ", kNone},
    {"1969:12:31 23:59:59", platform::LocalDate{1969, 12, 31}},
    {"1800:01:01 00:00:00", platform::LocalDate{1800, 1, 1}},
    {"1799:12:31 23:59:59", kNone},
    {"3001:01:01 00:00:00", kNone},
    {"2013:13:04 21:30:00", kNone},
    {"2013:00:04 21:30:00", kNone},
    {"2013:05:00 21:30:00", kNone},
    {"2013:04:31 21:30:00", kNone},
    {"2015:02:29 10:00:00", kNone},
    {"1900:02:29 10:00:00", kNone},
    {"2013:05:04 24:00:00", kNone},
    {"2013:05:04 21:60:00", kNone},
    {"2013:05:04 21:30:61", kNone},
    {"2013:05:04X21:30:00", kNone},
    {"2013:05:04 21", kNone},
    {"2013-05:04 21:30:00", kNone},
    {"2013/05/04", kNone},
    {"2019-03", kNone},
    {"2019", kNone},
    {"13:05:04 21:30:00", kNone},
    {"2013:5:4 21:30:00", kNone},
    {"garbage", kNone},
    {"", kNone},
};

TEST(DateTakenText, GivesTheDayAsItStands) {
    for (const TextCase& textCase : kTextCases) {
        // The quotes make an empty text or a trailing space visible in a failure message.
        SCOPED_TRACE(testing::Message() << '"' << textCase.text << '"');
        EXPECT_EQ(ParseDateTakenText(textCase.text), textCase.date);
    }
}

struct UtcCase {
    // A TZ string in POSIX form, where the sign counts hours west of UTC: "<+02>-2" is two hours
    // ahead of it, "<-05>5" five hours behind.
    const char* zone;
    std::int64_t time;
    std::optional<platform::LocalDate> date;
};

// At 22:30 UTC, two hours ahead is 00:30 on the 16th, while five hours behind is 17:30 on the
// 15th. The lower limit goes by the UTC time and not by the local day: 10800 seconds gives a day
// in 1969 out west, yet -1 is refused.
const UtcCase kUtcCases[] = {
    // 2020-06-15 22:30:00 UTC.
    {"UTC0", 1592260200, platform::LocalDate{2020, 6, 15}},
    {"<+02>-2", 1592260200, platform::LocalDate{2020, 6, 16}},
    {"<-05>5", 1592260200, platform::LocalDate{2020, 6, 15}},
    // 1970-01-01 03:00 UTC is still 1969 five hours west.
    {"UTC0", 3 * 3600LL, platform::LocalDate{1970, 1, 1}},
    {"<-05>5", 3 * 3600LL, platform::LocalDate{1969, 12, 31}},
    {"UTC0", -1, kNone},
    // 3001-01-01 00:00:00 UTC.
    {"UTC0", 32535216000, kNone},
};

TEST(DateTakenText, TakesAUtcTimeInTheLocalTimeZone) {
#ifdef _WIN32
    GTEST_SKIP() << "the time zone comes from the system's settings here, not from TZ";
#endif
    for (const UtcCase& utcCase : kUtcCases) {
        SCOPED_TRACE(testing::Message() << utcCase.zone << ' ' << utcCase.time);
        // The object needs a name: it then lives to the end of the iteration and spans the
        // conversion below, where an unnamed temporary would be destroyed first.
        const platform_test::TimeZoneSetting zone(utcCase.zone);
        EXPECT_EQ(DateTakenFromUtc(utcCase.time), utcCase.date);
    }
}

} // namespace
