// SPDX-License-Identifier: GPL-3.0-or-later
// The dates our own readers take from clips and Canon CRW photos, which every build reads.
#include "engine/date_pattern.h"
#include "engine/date_taken.h"
#include "engine/date_taken_text.h"
#include "tests/engine/local_date_matching.h"
#include "tests/fixtures/clip_dates.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/environment_setting.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using fixtures::Box;
using fixtures::Crw;
using fixtures::KeysMeta;
using fixtures::MovieTime;
using fixtures::MovieWith;
using fixtures::UserDataDay;
using fixtures::XmpPacket;
using fixtures::XmpUuidBox;
using platform::LocalDate;

// 2024-07-13 03:50:25 UTC, the evening before at the place of shooting, seven hours west.
constexpr std::int64_t kEveningClip = 1720842625;
// The same instant as kEveningClip. The header's day depends on the zone, the 13th in UTC, Berlin
// and Tokyo but the 12th in New York, where it is 23:50; the day in this text must stay the 12th
// in all four.
constexpr const char* kEveningText = "2024-07-12T20:50:25-0700";
// A CRW's clock: 2003-11-10 17:39:26 and 02:00:00, as if they were UTC.
constexpr std::uint32_t kCrwAfternoon = 1068485966;
// The two clocks catch a conversion from UTC in either direction: 17:39 would become the 11th in
// Tokyo, and 02:00 the 9th in New York.
constexpr std::uint32_t kCrwNight = 1068429600;

// Zones in POSIX form, named by the place they stand for.
struct Zone {
    const char* name;
    // POSIX counts the offset westwards, so JST-9 is nine hours ahead of UTC and EST5EDT five
    // behind. The parts after the commas say when summer time starts and ends.
    const char* setting;
};
constexpr Zone kZones[] = {
    {"UTC", "UTC0"},
    {"Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"},
    {"Tokyo", "JST-9"},
    {"NewYork", "EST5EDT,M3.2.0,M11.1.0"},
};

struct ClipCase {
    const char* name;
    std::string bytes;
    // The day in every zone, when it is the same in all; else nullopt and the day in each zone
    // is the movie header's, converted from UTC.
    std::optional<LocalDate> date;
    // Zero means that the header plays no part. With `date` also nullopt, the file must then give
    // no date in any zone.
    std::int64_t headerUtc = 0;
};

void PrintTo(const ClipCase& clip, std::ostream* out) {
    *out << clip.name;
}

// Together the cases fix the order of the sources: the date in the keys, then the movie header,
// then the day in the user data, then XMP. A source that is unset or unreadable gives way to the
// next, and a bare year such as "2019" doesn't count as a day. The sources in a case carry
// different days, so the result shows which one was used.
std::vector<ClipCase> ClipCases() {
    const std::string packet = XmpPacket("xmp:CreateDate", "2018-03-04T05:06:07");
    return {
        {"KeysDateOverAHeaderADayLater", MovieWith(MovieTime(kEveningClip), KeysMeta(kEveningText)),
         LocalDate{2024, 7, 12}},
        {"KeysDateWithTheHeaderUnset", MovieWith(0, KeysMeta(kEveningText)),
         LocalDate{2024, 7, 12}},
        {"KeysDateAfterUserData",
         MovieWith(MovieTime(kEveningClip), UserDataDay("2001-01-01") + KeysMeta(kEveningText)),
         LocalDate{2024, 7, 12}},
        {"KeysWithoutACreationDate", MovieWith(MovieTime(kEveningClip), KeysMeta("")), std::nullopt,
         kEveningClip},
        {"KeysDateUnreadable", MovieWith(MovieTime(kEveningClip), KeysMeta("last summer")),
         std::nullopt, kEveningClip},
        {"HeaderOverUserDataDay",
         MovieWith(MovieTime(kEveningClip), UserDataDay("2001-01-01T10:00:00+0100")), std::nullopt,
         kEveningClip},
        {"UserDataDayWithTheHeaderUnset", MovieWith(0, UserDataDay("2019-05-06T23:30:00+0200")),
         LocalDate{2019, 5, 6}},
        {"UserDataXmpWithTheHeaderUnset", MovieWith(0, Box("udta", Box("XMP_", packet))),
         LocalDate{2018, 3, 4}},
        {"XmpBoxWithTheHeaderUnset", MovieWith(0, "", XmpUuidBox(packet)), LocalDate{2018, 3, 4}},
        {"UserDataDayOverXmp", MovieWith(0, UserDataDay("2019-05-06"), XmpUuidBox(packet)),
         LocalDate{2019, 5, 6}},
        {"NothingButAnUnsetHeader", MovieWith(0, UserDataDay("2019")), std::nullopt},
        {"CrwAfternoon", Crw(kCrwAfternoon), LocalDate{2003, 11, 10}},
        {"CrwNight", Crw(kCrwNight), LocalDate{2003, 11, 10}},
        {"CrwUnset", Crw(0), std::nullopt},
        {"CrwCutShort", Crw(kCrwNight).substr(0, 40), std::nullopt},
    };
}

class MovieAndCrwDateTaken : public testing::TestWithParam<ClipCase> {};

TEST_P(MovieAndCrwDateTaken, IsTheSameDayInEveryZoneOrTheHeadersLocalDay) {
    const ClipCase& clip = GetParam();
    const fixtures::TempTree tree;
    tree.AddFile("clip", clip.bytes, 0);
    for (const Zone& zone : kZones) {
        SCOPED_TRACE(zone.name);
        // Must be in force before both the expected day and the read one are worked out, as each
        // may depend on the zone.
        const platform_test::TimeZoneSetting setting(zone.setting);
        std::optional<LocalDate> expected = clip.date;
        if (clip.headerUtc != 0) {
#ifdef _WIN32
            // Returns from the whole test at the first zone, so on Windows the clips dated by
            // their header are not compared.
            GTEST_SKIP() << "the time zone comes from the system's settings here, not from TZ";
#endif
            // The expected day comes from the engine's own conversion: what is tested is that the
            // reader picks the header's time and turns it into the local day the same way.
            expected = DateTakenFromUtc(clip.headerUtc);
        }
        EXPECT_EQ(ReadDateTaken(tree.U16("clip")), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieAndCrwDateTaken, testing::ValuesIn(ClipCases()),
                         [](const testing::TestParamInfo<ClipCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A folder without characters marks a text that must be refused.
struct OldDateCase {
    const char* name;
    const char* text;
    const char16_t* folder;
};

// Scans of old prints: the rule's tokens name their folders from 1800 on.
const OldDateCase kOldDateCases[] = {
    {"Year1800", "1800:01:01 00:00:00", u"1800\\00\\18000101"},
    {"Year1899", "1899:12:31 12:00:00", u"1899\\99\\18991231"},
    {"Year1900", "1900:01:01 00:00:00", u"1900\\00\\19000101"},
    {"LastDayBefore1970", "1969-12-31T23:59:59", u"1969\\69\\19691231"},
    {"Year1799Refused", "1799:12:31 23:59:59", u""},
};

void PrintTo(const OldDateCase& old, std::ostream* out) {
    *out << old.text;
}

class OldDateTaken : public testing::TestWithParam<OldDateCase> {};

TEST_P(OldDateTaken, NamesItsFolderFrom1800On) {
    const OldDateCase& old = GetParam();
    const std::optional<LocalDate> date = ParseDateTakenText(old.text);
    // A date is expected exactly when the case names a folder. The check doesn't end the test,
    // hence the condition before the date is used.
    EXPECT_EQ(date.has_value(), old.folder[0] != u'\0');
    if (date) {
        // %y keeps its leading zero, so 1800 and 1900 both give 00 and differ by %Y alone.
        EXPECT_EQ(FormatDatePattern(*date, u"%Y\\%y\\%Y%m%d"), old.folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OldDateTaken, testing::ValuesIn(kOldDateCases),
                         [](const testing::TestParamInfo<OldDateCase>& tested) {
                             // This becomes part of the test's name, so it can't be the date text,
                             // whose colons and spaces GoogleTest refuses.
                             return std::string(tested.param.name);
                         });

} // namespace
