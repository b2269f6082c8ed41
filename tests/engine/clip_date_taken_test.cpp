// SPDX-License-Identifier: GPL-3.0-or-later
// The clips that keep their dates in containers of their own, and a PNG's creation time, reach
// our readers of them through the date-taken reader, whatever the files' names.
#include "engine/date_taken.h"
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

using platform::LocalDate;

// Writes one small clip of each container, and a PNG, into a temporary tree and checks the day the
// date-taken reader gives for it. NamedClips builds the table of names, bytes and expected days.
// The suite sets the reader up once before its first test, and each test then fixes the time zone
// and reads its file by path. Some names do not fit their bytes, so a reader that went by the
// extension would fail here.
struct NamedClip {
    const char* what;
    const char* fileName;
    std::string bytes;
    std::optional<LocalDate> date;
};

void PrintTo(const NamedClip& clip, std::ostream* out) {
    *out << clip.what;
}

// 2020-06-15 22:30:00 UTC in each format's count.
constexpr std::int64_t kMatroskaTaken = (1592260200 - 978307200) * 1000000000LL;
// ASF counts steps of 100 nanoseconds from 1601, which lies 11644473600 seconds before 1970.
constexpr std::uint64_t kAsfTaken = (1592260200 + 11644473600ULL) * 10000000ULL;

// The PNG keyword is built with its length, 14, because the zero byte that ends it would otherwise
// be lost when the string is made from a literal.
std::vector<NamedClip> NamedClips() {
    // 22:30 UTC on 15 June is 00:30 on the 16th two hours east, so a day left in UTC shows up as
    // wrong.
    const LocalDate east{2020, 6, 16};
    return {
        {"Mts", "00001.MTS",
         fixtures::TransportStream(fixtures::MdpmSei(2008, 12, 31, 23, 16, 24), 188),
         LocalDate{2008, 12, 31}},
        {"M2ts", "00002.M2TS",
         fixtures::TransportStream(fixtures::MdpmSei(2009, 1, 2, 3, 4, 5), 192),
         LocalDate{2009, 1, 2}},
        {"Avi", "MVI_0001.AVI",
         fixtures::Avi(fixtures::RiffChunk("IDIT", "SUN MAR 17 10:44:12 2002"), ""),
         LocalDate{2002, 3, 17}},
        {"Mkv", "clip.mkv",
         fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(kMatroskaTaken)), east},
        {"Webm", "clip.webm", fixtures::Matroska("webm", fixtures::MatroskaDateUtc(kMatroskaTaken)),
         east},
        {"Wmv", "clip.wmv", fixtures::Asf(kAsfTaken), east},
        {"Asf", "clip.asf", fixtures::Asf(kAsfTaken), east},
        {"Dv", "tape.dv",
         fixtures::Dv(1, fixtures::DvDatePack(2010, 2, 16), fixtures::DvPackPlace::Auxiliary),
         LocalDate{2010, 2, 16}},
        {"AviNamedAsMp4", "clip.mp4",
         fixtures::Avi(fixtures::RiffChunk("IDIT", "2005:08:17 11:42:43"), ""),
         LocalDate{2005, 8, 17}},
        {"DvNamedAsJpeg", "photo.jpg",
         fixtures::Dv(1, fixtures::DvDatePack(2011, 3, 4), fixtures::DvPackPlace::Subcode),
         LocalDate{2011, 3, 4}},
        {"PngCreationTime", "image.png",
         fixtures::Png(fixtures::PngChunk("tEXt", std::string("Creation Time\0", 14) +
                                                      "Sat, 07 Apr 2015 10:00:00 +0000")),
         LocalDate{2015, 4, 7}},
        {"MkvWithoutDate", "clip.mkv", fixtures::Matroska("matroska", ""), std::nullopt},
    };
}

class ClipDateTaken : public testing::TestWithParam<NamedClip> {
protected:
    static void SetUpTestSuite() { InitDateTakenReader(); }
};

TEST_P(ClipDateTaken, IsTheClipsRecordingDay) {
    const fixtures::TempTree tree;
    tree.AddFile(GetParam().fileName, GetParam().bytes, 0);
    // Must stand before the read, as the dates kept in UTC become local days there. POSIX signs
    // run backwards: -2 means two hours ahead of UTC.
    const platform_test::TimeZoneSetting zone("<+02>-2");
    EXPECT_EQ(ReadDateTaken(tree.U16(GetParam().fileName)), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipDateTaken, testing::ValuesIn(NamedClips()),
                         [](const testing::TestParamInfo<NamedClip>& tested) {
                             // Becomes part of the test's name, so each text must be unique and
                             // made of letters and digits.
                             return std::string(tested.param.what);
                         });

} // namespace
