// SPDX-License-Identifier: GPL-3.0-or-later
// Mutated copies of the reader's fixtures: each read must end in a date or none, and under the
// sanitizer build with no memory fault, whatever the library and our box reader are handed.
// Then files built to exhaust a reader: boxes nested by the ten thousand, chunks and segments of
// hundreds of megabytes, metadata beyond the first gigabyte; each is read in a child process
// whose memory and CPU time are limited, so that a reader that runs away fails its case.

#include "engine/date_taken.h"
#include "tests/engine/limited_child.h"
#include "tests/engine/metadata_photos.h"
#include "tests/fixtures/clip_files.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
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
        {"photo.heic",
         fixtures::Heif(
             "heic",
             {{"Exif", "",
               fixtures::HeifExifItem(fixtures::TiffWithDateTimeOriginal("2021:02:03 10:00:00"),
                                      true)},
              {"mime", "application/rdf+xml", fixtures::XmpPacket("xmp:CreateDate", "2021-03-05")}},
             fixtures::HeifItemPlace::Data, true)},
        {"photo.cr3", fixtures::Cr3(fixtures::TiffWithDateTimeOriginal("2022:04:05 10:00:00"),
                                    fixtures::TiffOfExifDirectory("2022:04:06 10:00:00"),
                                    fixtures::XmpPacket("xmp:CreateDate", "2022-04-07"))},
        {"photo.dng", fixtures::TiffWithDateTimeOriginal("2023:05:06 10:00:00")},
        {"photo.png", fixtures::Png(fixtures::PngChunk(
                          "eXIf", fixtures::TiffWithDateTimeOriginal("2024:06:07 10:00:00")))},
        {"clip.avi", fixtures::Avi(fixtures::RiffChunk("IDIT", "SUN MAR 17 10:44:12 2002"),
                                   fixtures::RiffChunk("ICRD", "2002-03-17"))},
        {"clip.mkv",
         fixtures::Matroska("matroska", fixtures::MatroskaDateUtc(614000000000000000), true)},
        {"clip.wmv", fixtures::Asf(132366024000000000)},
        {"tape.dv",
         fixtures::Dv(2, fixtures::DvDatePack(2010, 2, 16), fixtures::DvPackPlace::Subcode, 1)},
        {"clip.m2ts", fixtures::TransportStream(fixtures::MdpmSei(2008, 12, 31, 23, 16, 24), 192)},
    };
}

// Where the fixture keeps its lengths: after each JPEG marker (16 bits) and at the start of
// each box or PNG chunk (32 bits), found by their look rather than by parsing.
std::vector<std::size_t> SizeFieldOffsets(const std::string& bytes) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i + 8 <= bytes.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
        if (byte(i) == 0xFF && byte(i + 1) >= 0xC0 && byte(i + 1) != 0xFF)
            offsets.push_back(i + 2);
        bool looksLikeBoxType = true;
        for (std::size_t k = i + 4; k < i + 8; ++k)
            looksLikeBoxType =
                looksLikeBoxType &&
                ((byte(k) >= 'a' && byte(k) <= 'z') || (byte(k) >= 'A' && byte(k) <= 'Z') ||
                 (byte(k) >= '0' && byte(k) <= '9') || byte(k) == ' ');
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
    // A fixture without a length that looks like one (DV's blocks are of fixed size) is only
    // flipped and cut.
    switch (below(sizeFields.empty() ? 2 : 3)) {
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
        for (int n = 0; n < kMutantsPerFixture; ++n) {
            const std::string bytes = Mutant(fixture.bytes, sizeFields, random);
            tree.AddFile(fixture.name, bytes, 0);
            const std::optional<platform::LocalDate> date = ReadDateTaken(tree.U16(fixture.name));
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

// Far more than any reader needs for one file's date, and far less than the hostile files
// below would take from a reader that follows them.
constexpr unsigned long kChildAddressSpace = 256UL * 1024 * 1024;
constexpr unsigned long kChildCpuSeconds = 4;
constexpr std::uint64_t kGigabyte = 1000ULL * 1000 * 1000;
constexpr std::uint32_t kMebibyte = 1024 * 1024;

std::string BigEndian32(std::uint64_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// Boxes of the type each holding the next, count deep, after the head.
std::string NestedBoxes(const std::string& head, const std::string& type, std::uint64_t count) {
    std::string bytes = head;
    for (std::uint64_t depth = count; depth > 0; --depth)
        bytes += BigEndian32(depth * 8) + type;
    return bytes;
}

// A PNG chunk header: its length, which counts the data alone, and its type.
std::string PngChunkHeader(std::uint64_t length, const std::string& type) {
    return BigEndian32(length) + type;
}

std::string PngHead() {
    const std::string header("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunkHeader(header.size(), "IHDR") + header +
           std::string(4, '\0');
}

// A HEIF whose one item is Exif, in the extents given (32-bit offsets and lengths) by its
// `iloc`.
std::string HeifOfOneExifItem(std::uint16_t extentCount, const std::string& extents) {
    const std::string itemInfo = fixtures::Box(
        "iinf", std::string("\0\0\0\0\0\1", 6) +
                    fixtures::Box("infe", std::string("\x02\0\0\0\0\1\0\0Exif\0", 13)));
    std::string location("\x01\0\0\0\x44\0\0\1\0\1\0\0\0\0", 14);
    location.push_back(static_cast<char>(extentCount >> 8));
    location.push_back(static_cast<char>(extentCount & 0xFF));
    return fixtures::FileType("heic") +
           fixtures::Box("meta", std::string(4, '\0') + itemInfo +
                                     fixtures::Box("iloc", location + extents));
}

std::string ExtentsOf4KiB(int count) {
    std::string extents;
    for (int n = 0; n < count; ++n)
        extents += BigEndian32(0) + BigEndian32(4096);
    return extents;
}

// A little-endian TIFF stream whose first directory has 250 entries, each of whose values is
// the same run of bytes of the length given, which begins right after the header.
std::string TiffOfOverlappingValues(std::uint32_t valueBytes) {
    constexpr int kEntries = 250;
    const auto littleEndian = [](std::uint64_t value, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return bytes;
    };
    std::string tiff = "II" + littleEndian(42, 2) + littleEndian(8, 4) + littleEndian(kEntries, 2);
    for (int i = 0; i < kEntries; ++i) {
        // Undefined bytes of tags 0x0100 on, all at the offset of the directory's count.
        tiff += littleEndian(0x0100 + static_cast<unsigned>(i), 2) + littleEndian(7, 2) +
                littleEndian(valueBytes, 4) + littleEndian(8, 4);
    }
    return tiff + littleEndian(0, 4);
}

// A file of the size that holds the head and then nothing but a hole, so it costs no disk.
struct SparseFile {
    std::string head;
    std::uint64_t size;
};

// A JPEG that begins with application segments of the largest size, one after the other for
// the length given: each segment is its header and a hole.
void WriteSegmentRun(const std::filesystem::path& path, std::uint64_t length) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "\xFF\xD8";
    constexpr std::uint64_t kSegment = 2 + 0xFFFF;
    for (std::uint64_t at = 2; at + kSegment <= length; at += kSegment) {
        out.seekp(static_cast<std::streamoff>(at));
        out << "\xFF\xEF\xFF\xFF";
    }
    out.seekp(static_cast<std::streamoff>(length));
    out << fixtures::JpegWithDateTimeOriginal("2013:05:04 21:30:00").substr(2);
}

struct HostileFile {
    const char* what;
    const char* fileName;
    std::function<void(const std::filesystem::path&)> write;
};

std::function<void(const std::filesystem::path&)> Bytes(std::string bytes) {
    return [bytes = std::move(bytes)](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
}

std::function<void(const std::filesystem::path&)> Sparse(SparseFile file) {
    return [file = std::move(file)](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file.head;
        std::filesystem::resize_file(path, file.size);
    };
}

std::string LittleEndian32(std::uint64_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// The pieces given one after the other, count times, after the head.
std::string Repeated(std::string bytes, const std::string& piece, std::size_t count) {
    bytes.reserve(bytes.size() + piece.size() * count);
    for (std::size_t n = 0; n < count; ++n)
        bytes += piece;
    return bytes;
}

// An EBML header and a Segment of unknown size, as a recording cut off leaves it.
std::string MatroskaHead() {
    return fixtures::EbmlElement(0x1A45DFA3, fixtures::EbmlElement(0x4282, "matroska")) +
           std::string("\x18\x53\x80\x67\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12);
}

// A Matroska file whose SeekHead says its Info lies where the SeekHead itself does, after a
// Cluster that ends the walk.
std::string MatroskaSeekingItself() {
    std::string position(8, '\0');
    const std::string seekHead = fixtures::EbmlElement(
        0x114D9B74,
        fixtures::EbmlElement(0x4DBB, fixtures::EbmlElement(0x53AB, "\x15\x49\xA9\x66") +
                                          fixtures::EbmlElement(0x53AC, position)));
    return MatroskaHead() + seekHead +
           fixtures::EbmlElement(fixtures::kMatroskaCluster, std::string(64, 'c'));
}

// A transport stream of video packets of the count, one PES packet of video that holds no
// camera data.
std::string VideoPackets(std::size_t count) {
    return fixtures::TransportStream(std::string(count * 184, '\x11'), 188, 0);
}

const HostileFile kHostileFiles[] = {
    {"AviOfADamagedRiffSignature", "MVI_0029.AVI",
     [](const std::filesystem::path& path) {
         std::string avi = fixtures::Avi(fixtures::RiffChunk("IDIT", "SUN MAR 17 10:44:12 2002"),
                                         fixtures::RiffChunk("ICRD", "2002-03-17"));
         // The signature's third letter changed and the size of its header list made huge, as
         // a damaged copy may have them.
         avi[2] = '\xAB';
         avi[19] = '\xE1';
         std::ofstream(path, std::ios::binary | std::ios::trunc) << avi;
     }},
    {"AviOfAMillionEmptyChunks", "MVI_0030.AVI",
     Bytes(Repeated("RIFF" + LittleEndian32(4 + 8 * 1000000) + "AVI ",
                    std::string("JUNK\0\0\0\0", 8), 1000000))},
    {"AviWithAHeaderListOf4GB", "MVI_0031.AVI",
     Sparse({"RIFF" + LittleEndian32(0xFFFFFFF0) + "AVI LIST" + LittleEndian32(0xFFFFFFE0) + "hdrl",
             1900ULL * 1000 * 1000})},
    {"MatroskaOfAMillionVoidElements", "clip_0032.mkv",
     Bytes(Repeated(MatroskaHead(), "\xEC\x80", 1000000))},
    {"MatroskaSeekHeadPointingAtItself", "clip_0033.mkv", Bytes(MatroskaSeekingItself())},
    {"MatroskaInfoOf1GB", "clip_0034.webm",
     Sparse({MatroskaHead() + std::string("\x15\x49\xA9\x66\x01\x00\x00\x00\x3B\x9A\xCA\x00", 12),
             kGigabyte + 100})},
    {"AsfHeaderOfAMillionEmptyObjects", "clip_0035.wmv",
     [](const std::filesystem::path& path) {
         std::string header = fixtures::Asf(0).substr(0, 30);
         header.replace(16, 8, std::string("\x00\x00\x00\x40\0\0\0\0", 8));
         std::string object(16, 'o');
         object += std::string("\x18\0\0\0\0\0\0\0", 8);
         std::ofstream(path, std::ios::binary | std::ios::trunc)
             << Repeated(header, object, 1000000);
         std::filesystem::resize_file(path, 0x40000000);
     }},
    {"DvHeadBeforeA1_9GBHole", "tape_0036.dv",
     Sparse({fixtures::Dv(1, {}, fixtures::DvPackPlace::Auxiliary).substr(0, 480),
             1900ULL * 1000 * 1000})},
    {"TransportStreamOf100000VideoPackets", "00037.MTS", Bytes(VideoPackets(100000))},
    {"TransportStreamBeforeA1_9GBHole", "00038.M2TS",
     Sparse({VideoPackets(8), 1900ULL * 1000 * 1000})},
    {"HeifOf60000NestedBoxes", "IMG_0002.JPG",
     Bytes(NestedBoxes(fixtures::FileType("heic"), "iprp", 60000))},
    {"HeifOf200000NestedBoxes", "IMG_0003.HEIC",
     Bytes(NestedBoxes(fixtures::FileType("heic"), "iprp", 200000))},
    {"HeifMetaOfNestedBoxes", "IMG_0004.HEIC",
     Bytes(NestedBoxes(fixtures::FileType("mif1") + BigEndian32(8 + 4 + 8 * 60000) + "meta" +
                           std::string(4, '\0'),
                       "iprp", 60000))},
    {"HeifWithAnExifItemOf1GB", "IMG_0017.HEIC",
     Sparse({HeifOfOneExifItem(1, BigEndian32(4096) + BigEndian32(kGigabyte)), kGigabyte + 8192})},
    {"HeifWithAnExifItemOf65535Extents", "IMG_0018.HEIC",
     Bytes(HeifOfOneExifItem(65535, ExtentsOf4KiB(65535)))},
    {"HeifExifItemOfOverlappingValues", "IMG_0023.HEIC",
     [](const std::filesystem::path& path) {
         constexpr std::uint32_t kItemAt = 4096;
         std::string bytes =
             HeifOfOneExifItem(1, BigEndian32(kItemAt) + BigEndian32(std::uint64_t{4} * kMebibyte));
         bytes.resize(kItemAt, '\0');
         // The item's offset to its TIFF header, 0, then the stream.
         bytes += std::string(4, '\0') + TiffOfOverlappingValues(4 * kMebibyte - 16);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         std::filesystem::resize_file(path, kItemAt + std::uint64_t{4} * kMebibyte);
     }},
    {"AvifOfNestedBoxes", "IMG_0005.AVIF",
     Bytes(NestedBoxes(fixtures::FileType("avif"), "meta", 60000))},
    {"Cr3OfNestedBoxes", "IMG_0006.CR3",
     Bytes(NestedBoxes(fixtures::FileType("crx "), "moov", 60000))},
    {"MovieOfNestedBoxes", "MVI_0007.MP4",
     Bytes(NestedBoxes(fixtures::FileType("isom"), "moov", 60000))},
    {"PngTextChunkOf200MB", "IMG_0008.PNG",
     Sparse({PngHead() + PngChunkHeader(200ULL * 1000 * 1000, "tEXt") + "Comment",
             210ULL * 1000 * 1000})},
    {"PngXmpChunkOf1GB", "IMG_0009.PNG",
     Sparse(
         {PngHead() + PngChunkHeader(kGigabyte, "iTXt") + "XML:com.adobe.xmp", kGigabyte + 100})},
    {"JpegNamedFileOf1_9GBOfNothing", "IMG_0010.jpg", Sparse({"", 1900ULL * 1000 * 1000})},
    {"JpegWithAnExifSegmentBeforeA1_9GBHole", "IMG_0011.jpg",
     Sparse({std::string("\xFF\xD8\xFF\xE1\xFF\xFF"
                         "Exif\0\0II*\0\x08\0\0\0\xFF\xFF",
                         20),
             1900ULL * 1000 * 1000})},
    {"JpegWithItsExifAfter300MBOfSegments", "IMG_0012.jpg",
     [](const std::filesystem::path& path) { WriteSegmentRun(path, 300ULL * 1000 * 1000); }},
    {"CrwOf1_9GB", "IMG_0016.CRW",
     Sparse({std::string("II\x1A\0\0\0HEAPCCDR", 14), 1900ULL * 1000 * 1000})},
    {"TiffWithItsDirectoryAfter1_9GB", "IMG_0013.DNG",
     Sparse({std::string("II*\0\0\0\0\x70", 8), 1900ULL * 1000 * 1000})},
    {"TiffWithADirectoryOfHugeValues", "IMG_0014.NEF",
     Sparse({std::string("II*\0\x08\0\0\0\x01\0\x69\x87\x07\0\0\0\0\x70\x08\0\0\0", 22),
             1900ULL * 1000 * 1000})},
    {"TiffOfOverlappingValues", "IMG_0019.DNG",
     Sparse({TiffOfOverlappingValues(15 * kMebibyte), std::uint64_t{16} * kMebibyte})},
    {"PngExifChunkOfOverlappingValues", "IMG_0020.PNG",
     Sparse({PngHead() + PngChunkHeader(std::uint64_t{4} * kMebibyte, "eXIf") +
                 TiffOfOverlappingValues(4 * kMebibyte - 16),
             std::uint64_t{5} * kMebibyte})},
    {"WebpExifChunkOfOverlappingValues", "IMG_0021.WEBP",
     Sparse({std::string("RIFF\x0C\x00\x80\x00WEBPEXIF\x00\x00\x80\x00", 20) +
                 TiffOfOverlappingValues(8 * kMebibyte - 16),
             20 + std::uint64_t{8} * kMebibyte})},
    {"PsdExifResourceOfOverlappingValues", "IMG_0022.PSD",
     // The header, no colour data, then the image resources: one of Exif.
     Sparse({std::string("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\1\0\0\0\1\0\x08\0\3"
                         "\0\0\0\0\0\x80\0\x0C"
                         "8BIM\x04\x22\0\0\0\x80\0\0",
                         26 + 4 + 4 + 12) +
                 TiffOfOverlappingValues(8 * kMebibyte - 16),
             26 + 4 + 4 + 12 + std::uint64_t{8} * kMebibyte + 6})},
    {"WebpWithAnExifChunkOf1GB", "IMG_0015.WEBP",
     Sparse({"RIFF" + std::string("\xF0\xFF\xFF\x7F", 4) + "WEBPVP8X" +
                 std::string("\x0A\0\0\0\x08\0\0\0\0\0\0\0\0\0", 14) + "EXIF" +
                 std::string("\0\xCA\x9A\x3B", 4),
             kGigabyte + 100})},
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.what;
}

class DateTakenHostileFile : public testing::TestWithParam<HostileFile> {};

// None of the files holds a date that is meant to be found: a read ends in none, in the child,
// within its limits.
TEST_P(DateTakenHostileFile, EndsInNoDateWithinTheChildsLimits) {
    const fixtures::TempTree tree;
    const std::filesystem::path path = tree.Path(GetParam().fileName);
    GetParam().write(path);
    const std::u16string pathText = tree.U16(GetParam().fileName);
    const engine_test::ChildEnd end = engine_test::RunLimited(
        [&pathText] {
            InitDateTakenReader();
            return ReadDateTaken(pathText) ? 1 : 0;
        },
        kChildAddressSpace, kChildCpuSeconds);
    EXPECT_TRUE(end.exited && end.status == 0) << end.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, DateTakenHostileFile, testing::ValuesIn(kHostileFiles),
                         [](const testing::TestParamInfo<HostileFile>& tested) {
                             return std::string(tested.param.what);
                         });

} // namespace
