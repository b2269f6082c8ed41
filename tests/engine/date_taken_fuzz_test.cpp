// Mutated copies of the reader's fixtures: each read must end in a date or none, and under the
// sanitizer build with no memory fault, whatever the library and our box reader are handed.

#include "engine/date_taken.h"
#include "tests/engine/metadata_photos.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMutantsPerFixture = 150;

struct Fixture {
    const char* name;
    std::string bytes;
};

std::vector<Fixture> Fixtures() {
    const std::uint64_t taken = fixtures::MovieTime(1592260200);
    return {
        {"photo.jpg",
         engine_test::JpegWithMetadata({{"Exif.Photo.DateTimeOriginal", "2013:05:04 21:30:00"},
                                        {"Exif.Photo.DateTimeDigitized", "2013:05:04 21:30:01"}},
                                       {{"Xmp.xmp.CreateDate", "2013-05-04T21:30:00+02:00"}})},
        {"xmp.jpg",
         engine_test::JpegWithMetadata({}, {{"Xmp.exif.DateTimeOriginal", "2019-03-04"}})},
        {"bare.jpg", fixtures::MinimalJpeg()},
        {"clip.mov", fixtures::Movie("qt  ", 0, taken, true)},
        {"clip.mp4", fixtures::Movie("isom", 1, taken)},
    };
}

// Where the fixture keeps its lengths: after each JPEG marker (16 bits) and at the start of
// each box (32 bits), found by their look rather than by parsing.
std::vector<std::size_t> SizeFieldOffsets(const std::string& bytes) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i + 8 <= bytes.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
        if (byte(i) == 0xFF && byte(i + 1) >= 0xC0 && byte(i + 1) != 0xFF)
            offsets.push_back(i + 2);
        bool looksLikeBoxType = true;
        for (std::size_t k = i + 4; k < i + 8; ++k)
            looksLikeBoxType =
                looksLikeBoxType && ((byte(k) >= 'a' && byte(k) <= 'z') || byte(k) == ' ');
        if (looksLikeBoxType)
            offsets.push_back(i);
    }
    return offsets;
}

std::string Mutant(const std::string& original, const std::vector<std::size_t>& sizeFields,
                   std::mt19937& random) {
    std::string bytes = original;
    const auto below = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    switch (below(3)) {
    case 0: // flipped bytes
        for (std::size_t flips = 1 + below(8); flips > 0; --flips)
            bytes[below(bytes.size())] = static_cast<char>(below(256));
        break;
    case 1: // cut short
        bytes.resize(below(bytes.size()));
        break;
    default: { // a length that lies
        const std::uint32_t lies[] = {
            0, 1, 2, 7, 8, 0x7FFFFFFF, 0xFFFFFFFF, static_cast<std::uint32_t>(random())};
        const std::uint32_t lie = lies[below(std::size(lies))];
        const std::size_t at = sizeFields[below(sizeFields.size())];
        for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
            bytes[at + k] = static_cast<char>(lie >> (24 - 8 * k));
        break;
    }
    }
    return bytes;
}

TEST(DateTakenFuzz, EveryMutantEndsInADateOrNone) {
    InitDateTakenReader();
    const fixtures::TempTree tree;
    std::mt19937 random(20130504);
    for (const Fixture& fixture : Fixtures()) {
        const std::vector<std::size_t> sizeFields = SizeFieldOffsets(fixture.bytes);
        ASSERT_FALSE(sizeFields.empty()) << fixture.name;
        for (int n = 0; n < kMutantsPerFixture; ++n) {
            const std::string bytes = Mutant(fixture.bytes, sizeFields, random);
            tree.addFile(fixture.name, bytes, 0);
            const std::optional<platform::LocalDate> date = ReadDateTaken(tree.u16(fixture.name));
            if (!date)
                continue;
            SCOPED_TRACE(testing::Message() << fixture.name << " mutant " << n);
            EXPECT_GE(date->year, 1970);
            EXPECT_LE(date->year, 3000);
            EXPECT_GE(date->month, 1);
            EXPECT_LE(date->month, 12);
            EXPECT_GE(date->day, 1);
            EXPECT_LE(date->day, 31);
        }
    }
}

} // namespace
