// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/png_creation_time.h"
#include "tests/engine/local_date_matching.h"
#include "tests/fixtures/media_files.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using fixtures::Png;
using fixtures::PngChunk;
using platform::LocalDate;

// Builds small PNG images in memory, each with one text chunk, and checks which calendar day
// FindPngCreationDate reads from it. Each case pairs the bytes with the expected day, or with
// nullopt where no day may be found. The chunk helpers lay out the bytes, the table feeds them to
// the single parameterized test, and the case's label names it in the output.
struct CreationTimeCase {
    const char* what;
    std::string png;
    std::optional<LocalDate> date;
};

// GoogleTest finds this by argument-dependent lookup; it keeps a failure message to the label
// instead of a dump of the case.
void PrintTo(const CreationTimeCase& tested, std::ostream* out) {
    *out << tested.what;
}

// The separator is appended as a char because a "\0" literal would count as an empty string and
// add nothing.
std::string Text(std::string_view keyword, std::string_view text) {
    return PngChunk("tEXt", std::string(keyword) + '\0' + std::string(text));
}

// An iTXt chunk of the keyword, compressed or not, with a language tag and a translated keyword.
std::string InternationalText(std::string_view text, bool compressed) {
    // The explicit lengths keep the embedded zeros: 13 letters and a zero make 14, and method
    // byte, "en", zero, "Erstellt", zero make 13. Only the flag changes for the compressed form;
    // the text stays plain, so a reader that ignored the flag would find a date.
    return PngChunk("iTXt", std::string("Creation Time\0", 14) + (compressed ? '\1' : '\0') +
                                std::string("\0en\0Erstellt\0", 13) + std::string(text));
}

class PngCreationTime : public testing::TestWithParam<CreationTimeCase> {};

TEST_P(PngCreationTime, IsTheDayAsWritten) {
    EXPECT_EQ(FindPngCreationDate(GetParam().png), GetParam().date);
}

// Rfc1123 expects 7 April from 23:00 +0000, so the day is not shifted to local time, and its
// weekday does not match the date. CutShort ends ten bytes into the chunk's data, inside the
// keyword.
INSTANTIATE_TEST_SUITE_P(
    Chunks, PngCreationTime,
    testing::Values(
        CreationTimeCase{"Rfc1123", Png(Text("Creation Time", "Sat, 07 Apr 2015 23:00:00 +0000")),
                         LocalDate{2015, 4, 7}},
        CreationTimeCase{"Rfc1123WithoutWeekday",
                         Png(Text("Creation Time", "8 Apr 2015 10:00 GMT")), LocalDate{2015, 4, 8}},
        CreationTimeCase{"Iso", Png(Text("Creation Time", "2015-04-09T10:00:00Z")),
                         LocalDate{2015, 4, 9}},
        CreationTimeCase{"ExifForm", Png(Text("Creation Time", "2015:04:10 10:00:00")),
                         LocalDate{2015, 4, 10}},
        CreationTimeCase{"AfterThePicture",
                         Png("", 4096, Text("Creation Time", "2015:04:11 10:00:00")),
                         LocalDate{2015, 4, 11}},
        CreationTimeCase{"InternationalText", Png(InternationalText("2015-04-12", false)),
                         LocalDate{2015, 4, 12}},
        CreationTimeCase{"CompressedInternationalText", Png(InternationalText("2015-04-13", true)),
                         std::nullopt},
        CreationTimeCase{"OtherKeyword", Png(Text("Comment", "2015-04-14")), std::nullopt},
        CreationTimeCase{"UnreadableText", Png(Text("Creation Time", "a long time ago")),
                         std::nullopt},
        CreationTimeCase{"DayOutOfRange", Png(Text("Creation Time", "Tue, 31 Apr 2015 10:00:00")),
                         std::nullopt},
        CreationTimeCase{"CutShort",
                         Png(Text("Creation Time", "2015-04-15")).substr(0, 8 + 25 + 8 + 10),
                         std::nullopt}),
    [](const testing::TestParamInfo<CreationTimeCase>& tested) {
        return std::string(tested.param.what);
    });

} // namespace
