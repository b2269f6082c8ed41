// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/clip_date.h"
#include "engine/companion_files.h"
#include "platform/file_reader.h"
#include "tests/engine/local_date_matching.h"
#include "tests/fixtures/clip_files.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/environment_setting.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using fixtures::Avi;
using fixtures::DvDatePack;
using fixtures::DvPackPlace;
using fixtures::MdpmSei;
using fixtures::RiffChunk;
using fixtures::TransportStream;
using platform::LocalDate;

// Checks, without regard to file names, which container a clip is recognised as and which day is
// read from it, and apart from that which file names count as main files. ClipCases builds every
// clip in memory, with the kind, day and time zone that go with it. Each ClipDate test writes its
// bytes to a file, opens it, sets the zone, asks for the kind and passes the kind it got on to the
// date reader. The zone has to be set before the date is read, since Matroska and ASF dates are
// kept in UTC.
constexpr std::optional<LocalDate> kNone;
// In a POSIX TZ text the number is what must be added to local time to reach UTC, so east is
// negative and west positive.
constexpr const char* kTwoHoursEast = "<+02>-2";
constexpr const char* kFiveHoursWest = "<-05>5";
// 2020-06-15 22:30:00 UTC, and the same time as the clock counts of each format give it.
constexpr std::int64_t kTaken = 1592260200;
// Matroska counts nanoseconds from the start of 2001, 978307200 seconds after 1970. The difference
// here is 613953000 seconds, which fits 64 bits even in nanoseconds.
constexpr std::int64_t kMatroskaTaken = (kTaken - 978307200) * 1000000000LL;
// The ULL suffixes make the whole sum unsigned: 13236733800 seconds since 1601, times ten million
// steps of 100 nanoseconds.
constexpr std::uint64_t kAsfTaken = (kTaken + 11644473600ULL) * 10000000ULL;

// One clip and what must be read from it. The date is empty where the kind is known but no usable
// date is found, and where the file is no clip at all.
struct ClipCase {
    const char* name;
    std::string bytes;
    ClipKind kind;
    std::optional<LocalDate> date;
    // Cases that name no zone run in UTC, where the UTC day and the local day are the same.
    const char* zone = "UTC0";
};

void PrintTo(const ClipCase& clip, std::ostream* out) {
    *out << clip.name;
}

std::string Idit(std::string_view text) {
    return RiffChunk("IDIT", text);
}

std::string Icrd(std::string_view text) {
    return RiffChunk("ICRD", text);
}

// Overwrites the size field that follows the four letters RIFF, lowest byte first: 0x7FFFFFF0 is
// written as F0 FF FF 7F. The text must be at least eight bytes long. The real length stays as it
// was, so a large size makes the file look cut short.
std::string WithRiffSize(std::string avi, std::uint32_t size) {
    for (int i = 0; i < 4; ++i)
        avi[4 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return avi;
}

// A Segment whose size is unknown, as a live recording leaves it.
std::string WithUnknownSegmentSize(std::string mkv) {
    // These four bytes are the ID of the Segment element, and the eight after them must be its
    // size field. In the new size the leading 01 says that the field is eight bytes long, and
    // value bits that are all ones mean an unknown size. Eight bytes replace eight, so nothing
    // behind them moves.
    const std::size_t at = mkv.find("\x18\x53\x80\x67");
    mkv.replace(at + 4, 8, "\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
    return mkv;
}

// Zones are chosen so that a wrong conversion changes the day. AVI, DV and AVCHD hold the camera's
// wall clock, which must be kept: 23:44 on 4 March read as UTC would become the 5th two hours
// east, and 00:10 on 2 January the 1st five hours west. Matroska and ASF hold UTC, which must be
// converted: 22:30 on 15 June is the 16th two hours east and still the 15th five hours west.
std::vector<ClipCase> ClipCases() {
    // Filler for the WAV file's format chunk, which shows that a RIFF file other than AVI gets a
    // kind of its own and no date.
    const std::string noDate = std::string(16, 'x');
    return {
        // AVI: the camera's clock in IDIT as C's asctime writes it, or as Exif does.
        {"AviIditAsctime", Avi(Idit("SUN MAR 17 10:44:12 2002\n"), ""), ClipKind::Avi,
         LocalDate{2002, 3, 17}, kFiveHoursWest},
        {"AviIditAsctimePaddedDay", Avi(Idit("Mon Mar  4 23:44:12 2002"), ""), ClipKind::Avi,
         LocalDate{2002, 3, 4}, kTwoHoursEast},
        {"AviIditExifText", Avi(Idit("2005:08:17 11:42:43"), ""), ClipKind::Avi,
         LocalDate{2005, 8, 17}},
        {"AviIditSlashes", Avi(Idit("2009/10/27 12:14:34"), ""), ClipKind::Avi,
         LocalDate{2009, 10, 27}},
        {"AviIcrdOnly", Avi("", Icrd("2002-03-18")), ClipKind::Avi, LocalDate{2002, 3, 18}},
        {"AviIditOverIcrd", Avi(Idit("Sun Mar 17 10:44:12 2002"), Icrd("2003-01-01")),
         ClipKind::Avi, LocalDate{2002, 3, 17}},
        {"AviUnreadableIditFallsBackToIcrd", Avi(Idit("last Sunday"), Icrd("2003-01-02")),
         ClipKind::Avi, LocalDate{2003, 1, 2}},
        {"AviIditOfAMonthNotKnown", Avi(Idit("Sun Xyz 17 10:44:12 2002"), ""), ClipKind::Avi,
         kNone},
        {"AviIditOfADayOutOfRange", Avi(Idit("Sun Feb 30 10:44:12 2002"), ""), ClipKind::Avi,
         kNone},
        {"AviInfoAfterLargeFrames", Avi("", Icrd("2004-05-06"), 1 << 20), ClipKind::Avi,
         LocalDate{2004, 5, 6}},
        {"AviCutShort", WithRiffSize(Avi(Idit("Sun Mar 17 10:44:12 2002"), ""), 0x7FFFFFF0),
         ClipKind::Avi, LocalDate{2002, 3, 17}},
        {"AviWithoutDate", Avi("", ""), ClipKind::Avi, kNone},
        {"Wav", RiffChunk("RIFF", "WAVE" + RiffChunk("fmt ", noDate)), ClipKind::OtherRiff, kNone},
        // Matroska and WebM: DateUTC, converted to local time.
        {"MatroskaDate", fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(kMatroskaTaken)),
         ClipKind::Matroska, LocalDate{2020, 6, 15}, kFiveHoursWest},
        {"MatroskaDateEast",
         fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(kMatroskaTaken)),
         ClipKind::Matroska, LocalDate{2020, 6, 16}, kTwoHoursEast},
        {"WebmInfoAfterItsCluster",
         fixtures::Matroska("webm", fixtures::MatroskaDateUtc(kMatroskaTaken), true, 1 << 20),
         ClipKind::Matroska, LocalDate{2020, 6, 15}},
        {"MatroskaOfUnknownSegmentSize",
         WithUnknownSegmentSize(
             fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(kMatroskaTaken))),
         ClipKind::Matroska, LocalDate{2020, 6, 16}, kTwoHoursEast},
        {"MatroskaBefore2001",
         fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(-86400LL * 1000000000LL)),
         ClipKind::Matroska, LocalDate{2000, 12, 31}},
        {"MatroskaWithoutDate", fixtures::Matroska("matroska", ""), ClipKind::Matroska, kNone},
        // Windows Media: the File Properties Object's creation date, converted to local time.
        {"AsfDate", fixtures::Asf(kAsfTaken), ClipKind::Asf, LocalDate{2020, 6, 15},
         kFiveHoursWest},
        {"AsfDateEast", fixtures::Asf(kAsfTaken), ClipKind::Asf, LocalDate{2020, 6, 16},
         kTwoHoursEast},
        {"AsfUnsetDate", fixtures::Asf(0), ClipKind::Asf, kNone},
        // Raw DV: the recording date pack of the auxiliary data or the subcode.
        {"DvAuxiliaryPack", fixtures::Dv(2, DvDatePack(2010, 2, 16), DvPackPlace::Auxiliary),
         ClipKind::Dv, LocalDate{2010, 2, 16}, kTwoHoursEast},
        {"DvSubcodePack", fixtures::Dv(2, DvDatePack(2011, 12, 31), DvPackPlace::Subcode),
         ClipKind::Dv, LocalDate{2011, 12, 31}, kFiveHoursWest},
        {"DvPackOfThe1990s", fixtures::Dv(1, DvDatePack(1998, 7, 9), DvPackPlace::Auxiliary),
         ClipKind::Dv, LocalDate{1998, 7, 9}},
        {"DvPackInALaterFrame",
         fixtures::Dv(30, DvDatePack(2012, 1, 2), DvPackPlace::Auxiliary, 25), ClipKind::Dv,
         LocalDate{2012, 1, 2}},
        {"DvEmptyPacks", fixtures::Dv(12, {}, DvPackPlace::Auxiliary), ClipKind::Dv, kNone},
        // AVCHD: the camera's user data in the video's SEI.
        {"AvchdMts", TransportStream(MdpmSei(2008, 12, 31, 23, 16, 24), 188),
         ClipKind::TransportStream, LocalDate{2008, 12, 31}, kTwoHoursEast},
        {"AvchdM2ts", TransportStream(MdpmSei(2009, 1, 2, 0, 10, 0), 192),
         ClipKind::TransportStream, LocalDate{2009, 1, 2}, kFiveHoursWest},
        {"AvchdAfterOtherStreams", TransportStream(MdpmSei(2009, 1, 3, 1, 2, 3), 192, 300),
         ClipKind::TransportStream, LocalDate{2009, 1, 3}},
        {"AvchdOverPackets",
         TransportStream(std::string(170, '\x11') + MdpmSei(2009, 1, 4, 1, 2, 3), 188),
         ClipKind::TransportStream, LocalDate{2009, 1, 4}},
        {"TransportStreamWithoutUserData", TransportStream(std::string(1000, '\x11'), 188),
         ClipKind::TransportStream, kNone},
        // Files that are none of these, whatever they are called.
        {"JpegNamedAsAClip", fixtures::MinimalJpeg(), ClipKind::None, kNone},
        {"MovieNamedAsAClip", fixtures::Movie("isom", 0, fixtures::MovieTime(kTaken)),
         ClipKind::None, kNone},
        {"TextBeginningWithASyncByte", "G is for a text file that begins like a stream",
         ClipKind::None, kNone},
    };
}

class ClipDate : public testing::TestWithParam<ClipCase> {};

// The kind and the day are checked with EXPECT, so a case that fails on the kind still shows which
// day was read.
TEST_P(ClipDate, ReadsTheKindAndTheDayOrNone) {
    const ClipCase& clip = GetParam();
    const fixtures::TempTree tree;
    // The name has no extension, so the kind can come from the bytes alone.
    tree.AddFile("clip", clip.bytes, 0);
    // Declared after the tree and so destroyed before it, which closes the file while its folder
    // still stands.
    const platform::FileReader file(tree.U16("clip"));
    ASSERT_TRUE(file.IsOpen());
#ifdef _WIN32
    // The day of a date kept in UTC hangs on the time zone, which comes from the system's
    // settings here, not from TZ.
    if ((clip.kind == ClipKind::Matroska || clip.kind == ClipKind::Asf) && clip.date)
        GTEST_SKIP() << "the time zone comes from the system's settings here, not from TZ";
#endif
    const platform_test::TimeZoneSetting zone(clip.zone);
    // The kind that was found, not the expected one, goes into the date reader, as the two calls
    // are meant to be chained.
    const ClipKind kind = ClipKindOf(file);
    EXPECT_EQ(kind, clip.kind);
    EXPECT_EQ(ReadClipDate(file, kind), clip.date);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipDate, testing::ValuesIn(ClipCases()),
                         [](const testing::TestParamInfo<ClipCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A file name and whether it is that of a main file, a photo or clip that can have companions.
struct KindName {
    const char* what;
    const char16_t* fileName;
    bool known;
};

void PrintTo(const KindName& name, std::ostream* out) {
    *out << name.what;
}

class DateTakenKindName : public testing::TestWithParam<KindName> {};

TEST_P(DateTakenKindName, IsKnownByItsExtensionInAnyCase) {
    // Only the name is passed and no file is made, so the answer rests on the text alone.
    EXPECT_EQ(IsMainFileName(GetParam().fileName), GetParam().known);
}

// The names that must be refused have the letters without a dot before them, in the middle, or
// with one more letter behind. A sidecar is refused too, as it is a companion and not a main file.
INSTANTIATE_TEST_SUITE_P(
    Names, DateTakenKindName,
    testing::Values(KindName{"Mts", u"00001.MTS", true}, KindName{"M2ts", u"00002.m2ts", true},
                    KindName{"Avi", u"MVI_0001.Avi", true}, KindName{"Mkv", u"clip.mkv", true},
                    KindName{"Webm", u"clip.WEBM", true}, KindName{"Wmv", u"clip.wmv", true},
                    KindName{"Asf", u"clip.asf", true}, KindName{"Dv", u"tape.DV", true},
                    KindName{"Jpeg", u"IMG_0001.JPG", true},
                    KindName{"ExtensionAlone", u"MTS", false},
                    KindName{"ExtensionInTheMiddle", u"clip.mts.txt", false},
                    KindName{"LongerExtension", u"clip.mtsx", false},
                    KindName{"Sidecar", u"IMG_0001.XMP", false}),
    [](const testing::TestParamInfo<KindName>& tested) { return std::string(tested.param.what); });

} // namespace
