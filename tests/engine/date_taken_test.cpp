// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken.h"
#include "tests/engine/local_date_matching.h"
#include "tests/engine/metadata_photos.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/environment_setting.h"

#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine_test::JpegWithMetadata;
using fixtures::Cr3;
using fixtures::Heif;
using fixtures::HeifExifItem;
using fixtures::HeifItemPlace;
using fixtures::Movie;
using fixtures::MovieTime;
using fixtures::Png;
using fixtures::PngChunk;
using fixtures::PngXmpChunk;
using fixtures::TiffWithDateTimeOriginal;
using fixtures::XmpPacket;
using platform::LocalDate;

// Checks ReadDateTaken against photo, raw and movie files assembled in memory, byte by byte where
// a format's layout matters. The helpers wrap or damage metadata produced by the fixtures, and
// FileCases pairs the resulting bytes with the date expected and the time zone to read them in.
// Both table-driven tests write the whole table to a temporary folder first and then read it back,
// once case by case and once from several threads. The fixture class initialises the reader before
// either of them runs.
constexpr const char* kOriginal = "Exif.Photo.DateTimeOriginal";
constexpr const char* kDigitized = "Exif.Photo.DateTimeDigitized";
constexpr const char* kXmpOriginal = "Xmp.exif.DateTimeOriginal";
constexpr const char* kXmpCreated = "Xmp.photoshop.DateCreated";
constexpr const char* kXmpCreateDate = "Xmp.xmp.CreateDate";
// The same tag name as kOriginal but in another directory: Image is the TIFF structure's first
// directory, Photo the Exif one. The two are separate fields, so each has its own case.
constexpr const char* kImageOriginal = "Exif.Image.DateTimeOriginal";
constexpr const char* kXmpDigitized = "Xmp.exif.DateTimeDigitized";
constexpr const char* kIptcDate = "Iptc.Application2.DateCreated";
// IPTC keeps the time of day in a field apart from the date. A case sets both, and the day
// expected is the one kIptcDate gives.
constexpr const char* kIptcTime = "Iptc.Application2.TimeCreated";
// Empty, as no value is given. A comparison with it holds only when the reader returned no date at
// all.
constexpr std::optional<LocalDate> kNone;
// 2020-06-15 22:30:00 UTC: the 16th east of Greenwich from UTC+2 on.
constexpr std::int64_t kClipTaken = 1592260200;
// POSIX zone strings give the hours to add to local time to reach UTC, so east of Greenwich is
// negative; the angle brackets allow a sign and digits in the zone's name. Here kClipTaken's 22:30
// on the 15th becomes 00:30 on the 16th.
constexpr const char* kTwoHoursEast = "<+02>-2";
// Positive means west: kClipTaken's 22:30 UTC is 17:30 here, still the 15th.
constexpr const char* kFiveHoursWest = "<-05>5";
constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;

// The JPEG with its Exif segment's first directory said to lie far beyond the segment, so that
// the segment cannot be read.
std::string WithMalformedExif(std::string jpeg) {
    // The TIFF header starts right after the six bytes of the marker, whose two zeros need the
    // explicit length. The JPEG passed in must hold an Exif segment, as the position is counted
    // from that marker.
    const std::size_t tiff = jpeg.find(std::string("Exif\0\0", 6)) + 6;
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. The new value is close
    // to 4 GiB in either byte order, while a JPEG segment stays below 64 KiB. The length of the
    // file is unchanged, so the other segments, XMP among them, still parse.
    return jpeg.replace(tiff + 4, 4, "\xFF\xFF\xFF\xF0");
}

// A TIFF-based raw file of another maker's form: the header's magic number replaced.
std::string WithMagic(std::string tiff, std::string_view magic) {
    // Bytes 0 and 1 are the byte order mark and bytes 2 and 3 the magic number. The replacement
    // must be two bytes long too, or each offset in the file would be wrong.
    return tiff.replace(2, 2, magic);
}

// A big-endian TIFF stream whose first directory holds one entry of undefined bytes with the tag,
// the bytes after the directory.
std::string TiffWithBytes(unsigned tag, std::string_view magic, const std::string& bytes) {
    // Writes the lowest count bytes of the value, most significant first: bigEndian(8, 4) gives 00
    // 00 00 08.
    const auto bigEndian = [](std::uint64_t value, int count) {
        std::string field;
        for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
            field.push_back(static_cast<char>((value >> shift) & 0xFF));
        return field;
    };
    // Where the bytes start: header 8, entry count 2, one entry of 12 and the next directory's
    // offset of 4, so 26.
    constexpr std::uint64_t kBytesAt = 8 + 2 + 12 + 4;
    // After the header come the entry count 1, then the entry's tag, type 7 (undefined), length
    // and offset, then 0 for no further directory. TIFF stores values of up to four bytes in the
    // entry itself, so the bytes passed must be longer than that for the offset to be right.
    return "MM" + std::string(magic) + bigEndian(8, 4) + bigEndian(1, 2) + bigEndian(tag, 2) +
           bigEndian(7, 2) + bigEndian(bytes.size(), 4) + bigEndian(kBytesAt, 4) + bigEndian(0, 4) +
           bytes;
}

// A RIFF chunk: its type, the size of its data, the data padded to an even count.
std::string RiffChunk(std::string_view type, const std::string& data) {
    // The type must be exactly four characters, since a reader finds the size at a fixed place
    // after it.
    std::string chunk(type);
    // RIFF sizes are little-endian, so the lowest byte goes first.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(static_cast<char>((data.size() >> shift) & 0xFF));
    // The padding byte isn't counted in the size: 5 bytes of data are announced as 05 00 00 00 but
    // take up 6.
    return chunk + data + (data.size() % 2 == 1 ? std::string(1, '\0') : std::string());
}

// A WebP whose extended header announces Exif, which comes after the picture, as the format has
// it.
std::string WebpWithExifAfterItsPicture(const std::string& tiff, std::size_t pictureBytes) {
    // The first byte of VP8X holds the flags, and 0x08 is the one for Exif. The explicit length of
    // 10 keeps the zeros that would otherwise end the string. The picture is only filler, so the
    // file suits reading metadata but not decoding.
    const std::string body = "WEBP" + RiffChunk("VP8X", std::string("\x08\0\0\0\0\0\0\0\0\0", 10)) +
                             RiffChunk("VP8 ", std::string(pictureBytes, 'p')) +
                             RiffChunk("EXIF", tiff);
    // The outer size covers all that follows it, the four bytes of "WEBP" included, which is why
    // the body begins with them.
    std::string size;
    for (int shift = 0; shift < 32; shift += 8)
        size.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    return "RIFF" + size + body;
}

// A Fuji RAF: its header, which gives the offset and size of the JPEG of the picture, then the
// JPEG.
std::string RafWithPreview(const std::string& jpeg) {
    // Any place past the two header fields would do, as long as the offset written below and the
    // final resize both use it.
    constexpr std::size_t kPreviewAt = 100;
    std::string raf = "FUJIFILMCCD-RAW 0201FF383501";
    // Zeros fill the header up to byte 84, where the preview's offset belongs.
    raf.resize(84, '\0');
    // Two big-endian fields of four bytes: the offset at 84, written as 00 00 00 64 for 100, and
    // the size at 88. The order in the list is the order in the file.
    for (const std::size_t field : {kPreviewAt, jpeg.size()}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            raf.push_back(static_cast<char>((field >> shift) & 0xFF));
    }
    // The fields end at byte 92, so eight zeros bring the JPEG to the offset announced.
    raf.resize(kPreviewAt, '\0');
    return raf + jpeg;
}

// An Exif item is known by its type alone, so the content type stays empty. With withJpegPrefix,
// the payload carries the prefix a JPEG segment has before its TIFF data.
fixtures::HeifItem ExifItem(std::string_view dateTime, bool withJpegPrefix = false) {
    return {"Exif", "", HeifExifItem(TiffWithDateTimeOriginal(dateTime), withJpegPrefix)};
}

// Type "mime" says little about the data; the content type beside it marks the item as XMP.
fixtures::HeifItem XmpItem(std::string_view property, std::string_view value) {
    return {"mime", "application/rdf+xml", XmpPacket(property, value)};
}

// One row of the table. The name is also the file's name in the temporary folder, so it must be
// unique, or one case would overwrite another's bytes. An empty date means that the reader must
// find none.
struct FileCase {
    const char* name;
    std::string bytes;
    std::optional<LocalDate> date;
    // Rows whose result doesn't hang on the zone leave this out and are read in UTC. The threaded
    // test picks its rows by this value.
    const char* zone = "UTC0";
};

// The JPEG with three application segments of nearly 64 KiB each between its start and its
// metadata, as some cameras put their own data there.
std::string AfterLargeSegments(const std::string& jpeg) {
    // Marker FF EF is application segment 15, and FF FF its length, the largest that two bytes can
    // hold.
    std::string segment("\xFF\xEF\xFF\xFF", 4);
    // The length counts its own two bytes, so 65,533 bytes of data follow. With the marker a
    // segment takes 65,537 bytes, and three push the metadata back by 196,611.
    segment.append(0xFFFF - 2, 'm');
    // The first two bytes are the start-of-image marker, which must stay in front of all segments.
    return jpeg.substr(0, 2) + segment + segment + segment + jpeg.substr(2);
}

class DateTaken : public testing::Test {
protected:
    // GoogleTest calls this once, before the suite's first test, so the reader is set up on one
    // thread before any worker uses it.
    static void SetUpTestSuite() { InitDateTakenReader(); }
};

// In the priority rows the day of the month is the source's place among the dates given: Exif
// original is the 1st, IPTC the 2nd, XMP create date the 3rd, Exif digitized the 4th. Each row
// drops the winner of the one before, so a wrong day tells which source was read instead.
std::vector<FileCase> FileCases() {
    // Zeroed dates count as absent, so the next source is used. Movie times are instants, and the
    // zone decides the day: 3600 seconds after 1970 began is 01:00 UTC, but 20:00 on 31 December
    // 1969 at UTC-5.
    return {
        {"original.jpg", JpegWithMetadata({{kOriginal, "2013:05:04 21:30:00"}}, {}),
         LocalDate{2013, 5, 4}},
        {"original first.jpg",
         JpegWithMetadata({{kDigitized, "2014:01:02 10:00:00"}, {kOriginal, "2013:05:04 21:30:00"}},
                          {{kXmpOriginal, "2015-06-07T08:00:00"}}),
         LocalDate{2013, 5, 4}},
        {"digitized.jpg", JpegWithMetadata({{kDigitized, "2014:01:02 10:00:00"}}, {}),
         LocalDate{2014, 1, 2}},
        {"zero original.jpg",
         JpegWithMetadata({{kOriginal, "0000:00:00 00:00:00"}, {kDigitized, "2014:01:02 10:00:00"}},
                          {}),
         LocalDate{2014, 1, 2}},
        {"zero only.jpg", JpegWithMetadata({{kOriginal, "0000:00:00 00:00:00"}}, {}), kNone},
        {"before 1970.jpg", JpegWithMetadata({{kOriginal, "1969:12:31 23:59:59"}}, {}),
         LocalDate{1969, 12, 31}},
        {"before 1800.jpg", JpegWithMetadata({{kOriginal, "1799:12:31 23:59:59"}}, {}), kNone},
        {"first directory original.jpg",
         JpegWithMetadata({{kImageOriginal, "2012:01:02 10:00:00"}}, {}), LocalDate{2012, 1, 2}},
        {"xmp digitized.jpg", JpegWithMetadata({}, {{kXmpDigitized, "2011-04-05T06:07:08"}}),
         LocalDate{2011, 4, 5}},
        {"malformed exif beside xmp.jpg",
         WithMalformedExif(JpegWithMetadata({{kOriginal, "2013:05:04 21:30:00"}},
                                            {{kXmpCreateDate, "2010-08-09"}})),
         LocalDate{2010, 8, 9}},
        {"iptc date.jpg", JpegWithMetadata({}, {}, {{kIptcDate, "2009-10-11"}}),
         LocalDate{2009, 10, 11}},
        {"iptc date and time.jpg",
         JpegWithMetadata({}, {}, {{kIptcDate, "2009-10-12"}, {kIptcTime, "23:30:00+02:00"}}),
         LocalDate{2009, 10, 12}},
        // The order the desktop's "Date taken" follows, each date over all those after it.
        {"priority exif original.jpg",
         JpegWithMetadata({{kOriginal, "2008:01:01 10:00:00"}, {kDigitized, "2008:01:04 10:00:00"}},
                          {{kXmpCreateDate, "2008-01-03"}, {kXmpOriginal, "2008-01-05"}},
                          {{kIptcDate, "2008-01-02"}}),
         LocalDate{2008, 1, 1}},
        {"priority iptc.jpg",
         JpegWithMetadata({{kDigitized, "2008:01:04 10:00:00"}},
                          {{kXmpCreateDate, "2008-01-03"}, {kXmpOriginal, "2008-01-05"}},
                          {{kIptcDate, "2008-01-02"}}),
         LocalDate{2008, 1, 2}},
        {"priority xmp create date.jpg",
         JpegWithMetadata({{kDigitized, "2008:01:04 10:00:00"}},
                          {{kXmpCreateDate, "2008-01-03"}, {kXmpOriginal, "2008-01-05"}}),
         LocalDate{2008, 1, 3}},
        {"priority exif digitized.jpg",
         JpegWithMetadata({{kDigitized, "2008:01:04 10:00:00"}},
                          {{kXmpOriginal, "2008-01-05"}, {kXmpDigitized, "2008-01-06"}}),
         LocalDate{2008, 1, 4}},
        {"garbage.jpg", JpegWithMetadata({{kOriginal, "last Tuesday"}}, {}), kNone},
        {"exif over xmp.jpg",
         JpegWithMetadata({{kDigitized, "2014:01:02 10:00:00"}}, {{kXmpOriginal, "2015-06-07"}}),
         LocalDate{2014, 1, 2}},
        // XMP's zone stays where it is: the camera's wall clock names the day.
        {"xmp original.jpg", JpegWithMetadata({}, {{kXmpOriginal, "2019-03-04T23:30:00+02:00"}}),
         LocalDate{2019, 3, 4}, kFiveHoursWest},
        {"xmp created.jpg",
         JpegWithMetadata({}, {{kXmpCreated, "2018-07-08"}, {kXmpCreateDate, "2017-01-01"}}),
         LocalDate{2018, 7, 8}},
        {"xmp create date.jpg", JpegWithMetadata({}, {{kXmpCreateDate, "2017-02-03T04:05:06Z"}}),
         LocalDate{2017, 2, 3}},
        {"xmp zero.jpg",
         JpegWithMetadata({}, {{kXmpOriginal, "0000-00-00"}, {kXmpCreateDate, "2017-02-03"}}),
         LocalDate{2017, 2, 3}},
        {"exif after large segments.jpg",
         AfterLargeSegments(JpegWithMetadata({{kOriginal, "2013:05:04 21:30:00"}}, {})),
         LocalDate{2013, 5, 4}},
        {"no metadata.jpg", fixtures::MinimalJpeg(), kNone},
        {"other metadata.jpg", JpegWithMetadata({{"Exif.Image.Make", "Maker"}}, {}), kNone},
        {"clip.mov", Movie("qt  ", 0, MovieTime(kClipTaken), true), LocalDate{2020, 6, 15}},
        {"clip east.mov", Movie("qt  ", 0, MovieTime(kClipTaken), true), LocalDate{2020, 6, 16},
         kTwoHoursEast},
        {"clip.mp4", Movie("isom", 1, MovieTime(kClipTaken)), LocalDate{2020, 6, 15},
         kFiveHoursWest},
        {"clip.3gp", Movie("3gp5", 0, MovieTime(kClipTaken)), LocalDate{2020, 6, 16},
         kTwoHoursEast},
        {"unset clip.mp4", Movie("isom", 0, 0), kNone},
        {"clip before 1970.mov", Movie("qt  ", 0, MovieTime(3600)), LocalDate{1969, 12, 31},
         kFiveHoursWest},
        // HEIF, AVIF and CR3 keep their metadata in items and boxes of their own.
        {"exif item.heic", Heif("heic", {ExifItem("2021:02:03 10:00:00")}, HeifItemPlace::Data),
         LocalDate{2021, 2, 3}},
        {"exif item after its segment's prefix.heic",
         Heif("heic", {ExifItem("2021:02:04 10:00:00", true)}, HeifItemPlace::Data),
         LocalDate{2021, 2, 4}},
        {"exif item in the meta's own data.heif",
         Heif("mif1", {ExifItem("2021:02:05 10:00:00")}, HeifItemPlace::ItemData),
         LocalDate{2021, 2, 5}},
        {"exif item in two extents.heic",
         Heif("heic", {ExifItem("2021:02:06 10:00:00")}, HeifItemPlace::Data, true),
         LocalDate{2021, 2, 6}},
        {"exif item of 1 MiB.heic",
         Heif("heic",
              {{"Exif", "",
                HeifExifItem(TiffWithDateTimeOriginal("2021:02:08 10:00:00") +
                                 std::string(kMebibyte, '\0'),
                             false)}},
              HeifItemPlace::Data),
         LocalDate{2021, 2, 8}},
        {"xmp item.avif",
         Heif("avif", {XmpItem("exif:DateTimeOriginal", "2021-03-04T10:00:00")},
              HeifItemPlace::Data),
         LocalDate{2021, 3, 4}},
        {"exif item over xmp item.heic",
         Heif("heic",
              {XmpItem("xmp:CreateDate", "2021-03-05"), ExifItem("2021:02:07 10:00:00", true)},
              HeifItemPlace::ItemData),
         LocalDate{2021, 2, 7}},
        {"items without metadata.heic",
         Heif("heic", {{"hvc1", "", "picture"}}, HeifItemPlace::Data), kNone},
        {"image directory.cr3", Cr3(TiffWithDateTimeOriginal("2022:04:05 10:00:00"), "", ""),
         LocalDate{2022, 4, 5}},
        {"exif directory.cr3", Cr3("", fixtures::TiffOfExifDirectory("2022:04:06 10:00:00"), ""),
         LocalDate{2022, 4, 6}},
        {"xmp box.cr3", Cr3("", "", XmpPacket("xmp:CreateDate", "2022-04-07")),
         LocalDate{2022, 4, 7}},
        // TIFF-based raw files: directories near the start, or a long way in.
        {"directories at the start.nef", TiffWithDateTimeOriginal("2023:05:06 10:00:00"),
         LocalDate{2023, 5, 6}},
        {"directories after 3 MiB.dng",
         TiffWithDateTimeOriginal("2023:05:07 10:00:00", 3 * kMebibyte), LocalDate{2023, 5, 7}},
        {"directories after 20 MiB.dng",
         TiffWithDateTimeOriginal("2023:05:08 10:00:00", 20 * kMebibyte), LocalDate{2023, 5, 8}},
        {"olympus.orf", WithMagic(TiffWithDateTimeOriginal("2023:05:09 10:00:00"), "OR"),
         LocalDate{2023, 5, 9}},
        {"xmp directory entry.tif",
         TiffWithBytes(0x02BC, std::string("\0*", 2), XmpPacket("xmp:CreateDate", "2023-05-10")),
         LocalDate{2023, 5, 10}},
        // IPTC DateCreated (2:55), a record of 8 digits.
        {"iptc directory entry.tif",
         TiffWithBytes(0x83BB, std::string("\0*", 2),
                       std::string("\x1C\x02\x37\x00\x08", 5) + "20230513"),
         LocalDate{2023, 5, 13}},
        {"panasonic preview.rw2",
         TiffWithBytes(0x002E, std::string("\0U", 2),
                       fixtures::JpegWithDateTimeOriginal("2023:05:11 10:00:00")),
         LocalDate{2023, 5, 11}},
        {"unknown tiff magic.tif", WithMagic(TiffWithDateTimeOriginal("2023:05:12 10:00:00"), "XY"),
         kNone},
        {"exif after the picture.webp",
         WebpWithExifAfterItsPicture(TiffWithDateTimeOriginal("2023:06:01 10:00:00"), kMebibyte),
         LocalDate{2023, 6, 1}},
        {"preview.raf", RafWithPreview(fixtures::JpegWithDateTimeOriginal("2023:06:02 10:00:00")),
         LocalDate{2023, 6, 2}},
        // A PNG's metadata chunks wherever they lie, the picture skipped.
        {"exif chunk.png", Png(PngChunk("eXIf", TiffWithDateTimeOriginal("2024:06:07 10:00:00"))),
         LocalDate{2024, 6, 7}},
        {"xmp after 20 MiB of picture.png",
         Png("", 20 * kMebibyte, PngXmpChunk(XmpPacket("exif:DateTimeOriginal", "2024-06-08"))),
         LocalDate{2024, 6, 8}},
        {"not a photo.jpg", "plain text, no image", kNone},
        {"empty.jpg", "", kNone},
    };
}

TEST_F(DateTaken, ReadsTheFilesOwnDateOrNone) {
    const fixtures::TempTree tree;
    const std::vector<FileCase> cases = FileCases();
    for (const FileCase& file : cases)
        tree.AddFile(file.name, file.bytes, 0);
    for (const FileCase& file : cases) {
        // Names the row in a failure message, as the expectation below is the same line for all
        // rows.
        SCOPED_TRACE(testing::Message() << file.name << " in " << file.zone);
        // Must be in place before the read, since a movie's day depends on the local zone. It
        // lives for one pass of the loop, so each row gets its own.
        const platform_test::TimeZoneSetting zone(file.zone);
        EXPECT_EQ(ReadDateTaken(tree.U16(file.name)), file.date);
    }
}

TEST_F(DateTaken, NothingReadableAtThePathIsNone) {
    const fixtures::TempTree tree;
    // The folder bears a photo's extension, so the name alone gives no hint that there is no file
    // to read.
    tree.AddFolder("folder.jpg");
    EXPECT_EQ(ReadDateTaken(tree.U16("folder.jpg")), kNone);
    EXPECT_EQ(ReadDateTaken(tree.U16("missing.jpg")), kNone);
}

// Several workers read at once, as a job's threads do.
TEST_F(DateTaken, ReadsOnSeveralThreadsAtOnce) {
    const fixtures::TempTree tree;
    // The time zone belongs to the whole process, so it is set once before the threads start and
    // stays the same while they run.
    const platform_test::TimeZoneSetting zone("UTC0");
    const std::vector<FileCase> cases = FileCases();
    for (const FileCase& file : cases)
        tree.AddFile(file.name, file.bytes, 0);
    // Atomic because all workers add to it.
    std::atomic<int> wrong{0};
    constexpr int kThreads = 6;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // Capturing by reference is sound because the threads are joined before the tree, the
        // cases and the counter go out of scope.
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                for (const FileCase& file : cases) {
                    // Rows for another zone are skipped, as their dates may differ under UTC.
                    // Comparing through string_view compares the text; two plain pointers would
                    // compare addresses.
                    if (file.zone == std::string_view("UTC0") &&
                        ReadDateTaken(tree.U16(file.name)) != file.date)
                        ++wrong;
                }
            }
        });
    }
    // Joining comes before the count is read, so no worker can still add to it; destroying a
    // thread not yet joined would end the program.
    for (std::thread& thread : threads)
        thread.join();
    // A row that fails on each read adds 6 times 20, so 120; a smaller count for a row points to a
    // result that varies between reads.
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
