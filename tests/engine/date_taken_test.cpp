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
using fixtures::Movie;
using fixtures::MovieTime;
using platform::LocalDate;

constexpr const char* kOriginal = "Exif.Photo.DateTimeOriginal";
constexpr const char* kDigitized = "Exif.Photo.DateTimeDigitized";
constexpr const char* kXmpOriginal = "Xmp.exif.DateTimeOriginal";
constexpr const char* kXmpCreated = "Xmp.photoshop.DateCreated";
constexpr const char* kXmpCreateDate = "Xmp.xmp.CreateDate";
constexpr std::optional<LocalDate> kNone;
// 2020-06-15 22:30:00 UTC: the 16th east of Greenwich from UTC+2 on.
constexpr std::int64_t kClipTaken = 1592260200;
constexpr const char* kTwoHoursEast = "<+02>-2";
constexpr const char* kFiveHoursWest = "<-05>5";

struct FileCase {
    const char* name;
    std::string bytes;
    std::optional<LocalDate> date;
    const char* zone = "UTC0";
};

class DateTaken : public testing::Test {
protected:
    static void SetUpTestSuite() { InitDateTakenReader(); }
};

std::vector<FileCase> FileCases() {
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
        {"before 1970.jpg", JpegWithMetadata({{kOriginal, "1969:12:31 23:59:59"}}, {}), kNone},
        {"garbage.jpg", JpegWithMetadata({{kOriginal, "last Tuesday"}}, {}), kNone},
        {"exif over xmp.jpg",
         JpegWithMetadata({{kDigitized, "2014:01:02 10:00:00"}}, {{kXmpOriginal, "2015-06-07"}}),
         LocalDate{2014, 1, 2}},
        // XMP's zone stays where it is: the camera's wall clock names the day.
        {"xmp original.jpg",
         JpegWithMetadata(
             {}, {{kXmpCreated, "2018-07-08"}, {kXmpOriginal, "2019-03-04T23:30:00+02:00"}}),
         LocalDate{2019, 3, 4}, kFiveHoursWest},
        {"xmp created.jpg",
         JpegWithMetadata({}, {{kXmpCreated, "2018-07-08"}, {kXmpCreateDate, "2017-01-01"}}),
         LocalDate{2018, 7, 8}},
        {"xmp create date.jpg", JpegWithMetadata({}, {{kXmpCreateDate, "2017-02-03T04:05:06Z"}}),
         LocalDate{2017, 2, 3}},
        {"xmp zero.jpg",
         JpegWithMetadata({}, {{kXmpOriginal, "0000-00-00"}, {kXmpCreateDate, "2017-02-03"}}),
         LocalDate{2017, 2, 3}},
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
        {"clip before 1970.mov", Movie("qt  ", 0, MovieTime(3600)), kNone, kFiveHoursWest},
        {"not a photo.jpg", "plain text, no image", kNone},
        {"empty.jpg", "", kNone},
    };
}

TEST_F(DateTaken, ReadsTheFilesOwnDateOrNone) {
    const fixtures::TempTree tree;
    const std::vector<FileCase> cases = FileCases();
    for (const FileCase& file : cases)
        tree.addFile(file.name, file.bytes, 0);
    for (const FileCase& file : cases) {
        SCOPED_TRACE(testing::Message() << file.name << " in " << file.zone);
        const platform_test::TimeZoneSetting zone(file.zone);
        EXPECT_EQ(ReadDateTaken(tree.u16(file.name)), file.date);
    }
}

TEST_F(DateTaken, NothingReadableAtThePathIsNone) {
    const fixtures::TempTree tree;
    tree.addFolder("folder.jpg");
    EXPECT_EQ(ReadDateTaken(tree.u16("folder.jpg")), kNone);
    EXPECT_EQ(ReadDateTaken(tree.u16("missing.jpg")), kNone);
}

// Several workers read at once, as a job's threads do.
TEST_F(DateTaken, ReadsOnSeveralThreadsAtOnce) {
    const fixtures::TempTree tree;
    const platform_test::TimeZoneSetting zone("UTC0");
    const std::vector<FileCase> cases = FileCases();
    for (const FileCase& file : cases)
        tree.addFile(file.name, file.bytes, 0);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                for (const FileCase& file : cases) {
                    if (file.zone == std::string_view("UTC0") &&
                        ReadDateTaken(tree.u16(file.name)) != file.date)
                        ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
