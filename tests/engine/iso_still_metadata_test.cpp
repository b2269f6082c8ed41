// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/iso_still_metadata.h"
#include "engine/png_metadata.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::HeifItemPlace;

// A case pairs a file's bytes with the payloads ReadIsoStillMetadata must find in them. The
// parameterised test writes the bytes to a temporary file, reads it back and compares the three
// payloads one by one; an expectation left as {} means that nothing may be taken. The PNG test
// below works the same way, but compares the copy with a string put together from the chunks that
// have to survive.
struct StillCase {
    const char* what;
    std::string bytes;
    IsoStillMetadata expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would dump the raw
// bytes of the struct instead of the case's name.
void PrintTo(const StillCase& still, std::ostream* out) {
    *out << still.what;
}

// The three payloads carry different days, 3, 4 and 5 February, so one that lands in another's
// field fails the comparison.
const std::string kImageTiff = fixtures::TiffWithDateTimeOriginal("2021:02:03 10:00:00");
const std::string kExifTiff = fixtures::TiffOfExifDirectory("2021:02:04 10:00:00");
const std::string kXmp = fixtures::XmpPacket("xmp:CreateDate", "2021-02-05");

// Both forms hold the same TIFF, and the cases expect kImageTiff for either, so the reader has to
// drop the prefix.
fixtures::HeifItem ExifItem(bool withJpegPrefix) {
    return {"Exif", "", fixtures::HeifExifItem(kImageTiff, withJpegPrefix)};
}

// Needs at least 4 bytes: with fewer the unsigned difference wraps round and resize throws
// std::length_error.
std::string WithoutItsLastBytes(std::string bytes) {
    bytes.resize(bytes.size() - 4);
    return bytes;
}

std::vector<StillCase> StillCases() {
    // The same XMP text also appears below as an image/jpeg item, which must yield nothing: the
    // content type decides, not the text.
    const fixtures::HeifItem xmp{"mime", "application/rdf+xml", kXmp};
    return {
        {"ExifInTheFile",
         fixtures::Heif("heic", {ExifItem(false)}, HeifItemPlace::Data),
         {kImageTiff, "", ""}},
        {"ExifAfterItsSegmentsPrefix",
         fixtures::Heif("heic", {ExifItem(true)}, HeifItemPlace::Data),
         {kImageTiff, "", ""}},
        {"ExifInTheMetasOwnData",
         fixtures::Heif("mif1", {ExifItem(false)}, HeifItemPlace::ItemData),
         {kImageTiff, "", ""}},
        {"ExifAndXmpInTwoExtentsEach",
         fixtures::Heif("avif", {xmp, ExifItem(true)}, HeifItemPlace::Data, true),
         {kImageTiff, "", kXmp}},
        {"AnItemOfAnotherContentType",
         fixtures::Heif("heic", {{"mime", "image/jpeg", kXmp}}, HeifItemPlace::Data),
         {}},
        {"ExifPastTheEndOfTheFile",
         WithoutItsLastBytes(fixtures::Heif("heic", {ExifItem(false)}, HeifItemPlace::Data)),
         {}},
        {"ExifPastTheEndOfTheMetasOwnData",
         [] {
             // The `idat` cut short by the 4 bytes the item's last extent ends with.
             std::string bytes = fixtures::Heif("heic", {ExifItem(false)}, HeifItemPlace::ItemData);
             // A box starts with its 32-bit big-endian size, 4 bytes before its type, so the
             // lowest byte of the size is at itemData + 3. Lowering that byte from 0x60 to 0x5C,
             // say, leaves the file's length alone and puts the item's end outside the box. The
             // byte has to be 4 or more, as nothing is borrowed from the byte above it.
             const std::size_t itemData = bytes.find("idat") - 4;
             bytes[itemData + 3] = static_cast<char>(bytes[itemData + 3] - 4);
             return bytes;
         }(),
         {}},
        {"Cr3", fixtures::Cr3(kImageTiff, kExifTiff, kXmp), {kImageTiff, kExifTiff, kXmp}},
        {"Cr3WithoutCanonsBox",
         fixtures::FileType("crx ") + fixtures::Box("moov", fixtures::Box("CMT1", kImageTiff)),
         {}},
    };
}

class IsoStillMetadataTest : public testing::TestWithParam<StillCase> {};

TEST_P(IsoStillMetadataTest, TakesEachPayloadWhole) {
    const fixtures::TempTree tree;
    tree.AddFile("still", GetParam().bytes, 0);
    const platform::FileReader file(tree.U16("still"));
    // Stops here, so that a file that failed to open can't pass for one without metadata.
    ASSERT_TRUE(file.IsOpen());
    const IsoStillMetadata metadata = ReadIsoStillMetadata(file);
    EXPECT_EQ(metadata.imageExif, GetParam().expected.imageExif);
    EXPECT_EQ(metadata.photoExif, GetParam().expected.photoExif);
    EXPECT_EQ(metadata.xmp, GetParam().expected.xmp);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsoStillMetadataTest, testing::ValuesIn(StillCases()),
                         [](const testing::TestParamInfo<StillCase>& tested) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, which binds the `what` of any new
                             // case.
                             return std::string(tested.param.what);
                         });

// The copy holds the header and the metadata chunks wherever they lie, and neither the picture
// nor a chunk larger than the library is given: XMP up to megabytes, Exif no more than a JPEG
// holds.
TEST(PngMetadataCopy, KeepsTheMetadataChunksAlone) {
    // A picture of 1 by 1 pixels with 8 bits a sample. The length 13 is given because the text
    // would otherwise end at its first zero byte.
    const std::string header =
        fixtures::PngChunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13));
    const std::string text = fixtures::PngChunk("tEXt", std::string("Title\0Day", 9));
    const std::string exif = fixtures::PngChunk("eXIf", kImageTiff);
    const std::string largeXmp =
        fixtures::PngXmpChunk(kXmp + std::string(std::size_t{1024} * 1024, ' '));
    // Fills the TIFF up with zeros to exactly the size asked for, which must not be below the
    // TIFF's own. The two calls below thus lie on either side of the limit: the largest chunk kept
    // and one a single byte too large.
    const auto padded = [](std::int64_t size) {
        return kImageTiff + std::string(static_cast<std::size_t>(size) - kImageTiff.size(), '\0');
    };
    const std::string largestExif = fixtures::PngChunk("eXIf", padded(kMaxPngExifChunkBytes));
    const std::string tooLargeExif = fixtures::PngChunk("eXIf", padded(kMaxPngExifChunkBytes + 1));
    // The 21 characters in front of the spaces take this text past the limit.
    const std::string tooLargeText = fixtures::PngChunk(
        "tEXt", "Raw profile type exif" +
                    std::string(static_cast<std::size_t>(kMaxPngExifChunkBytes), ' '));
    const fixtures::TempTree tree;
    // The chunks that are too large stand among those to be kept, so the copy must step over them
    // and go on.
    tree.AddFile("picture.png",
                 fixtures::Png(text + tooLargeExif + exif + largestExif + tooLargeText,
                               std::size_t{1024} * 1024, largeXmp),
                 0);
    const platform::FileReader file(tree.U16("picture.png"));
    ASSERT_TRUE(IsPng(file));
    // The kept chunks are expected byte for byte and in the file's order, so the header built
    // above must match the one fixtures::Png writes.
    EXPECT_EQ(CopyPngMetadata(file), std::string("\x89PNG\r\n\x1A\n", 8) + header + text + exif +
                                         largestExif + largeXmp + fixtures::PngChunk("IEND", ""));
}

} // namespace
