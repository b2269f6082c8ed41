// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/copy_thread.h"
#include "engine/date_taken.h"
#include "engine/system_error_text.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"
#include "platform/translated_text.h"
#include "tests/engine/recording_report_window.h"
#include "tests/fixtures/held_temporary.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

using Call = RecordingReportWindow::Call;

// Runs copy and move jobs on a real folder tree and compares the reports the worker sends, and the
// files it leaves, with what is expected. Job::Run creates the worker suspended, gives it its
// data, stop event and recording window, resumes it and waits for the finish. Small builders such
// as Start, Done and Failed make the expected reports, and progress is mostly filtered out because
// the number of such reports depends on the block size. Hooks on the window let a test stop the
// job or change the tree at a known report.
void PrintTo(const Call& call, std::ostream* out) {
    *out << "{" << call.kind << ", " << call.index << ", \"" << platform::ToUtf8(call.text)
         << "\", " << call.failureCount << "}";
}

namespace {

// File times are made from local time, so the day in the folder's name is the same in whatever
// zone the tests run.
const std::int64_t kMay4th2013 = fixtures::LocalTime(2013, 5, 4, 14, 22);
const std::int64_t kJan2nd2014 = fixtures::LocalTime(2014, 1, 2, 9, 0);
// The backslash separates folders in the rule on every system: 4 May 2013 gives the folder 2013
// with 20130504 inside it.
constexpr std::u16string_view kYearAndDay = u"%Y\\%Y%m%d";

// The text with each '/' as the system's separator, as the job's entries and subfolders have it.
std::string Native(std::string_view text) {
    // Only the separator differs between systems, so the tests can write every path with '/' and
    // convert it here.
    std::string native(text);
    std::replace(native.begin(), native.end(), '/', static_cast<char>(platform::kNativeSeparator));
    return native;
}

// A system error as a report shows it: its code and the system's text. Wine's texts are its own,
// so on Windows the text is the one the layer reads for the code.
std::string ErrorText(int code) {
    std::u16string text = platform_test::SystemTextOf(code);
    if (text.empty())
        text = platform::SystemErrorMessage(code);
    return "(" + std::to_string(code) + ") " + platform::ToUtf8(text);
}

// The start report names the file alone, without the folder of its entry.
Call Start(int index, std::string_view fileName) {
    return {REPORT_START, index, platform::FromUtf8(fileName), 0};
}
// Unlike the start report, progress carries the whole entry, folder included, so its separators
// have to be converted.
Call Progress(int index, std::string_view text) {
    return {REPORT_PROGRESS, index, platform::FromUtf8(Native(text)), 0};
}
// The text is the arrow and the subfolder, and may end in notes such as "(file time)". The
// target's file name is not part of it.
Call Done(int index, std::string_view text) {
    return {REPORT_DONE, index, platform::FromUtf8(Native(text)), 0};
}
// Sent in place of a done report when the source already is its own target. It does not count as a
// failure.
Call AlreadyThere(int index, std::string_view text) {
    return {REPORT_ALREADY_THERE, index,
            platform::FromUtf8(Native(std::string(text) + " (already there)")), 0};
}
// The text is not passed through Native, since a slash inside a system's message must stay as it
// is.
Call Failed(int index, std::string_view text) {
    return {REPORT_FAILED, index, platform::FromUtf8(text), 0};
}
// The finish reuses the fields of a report: the index holds 1 if the job was stopped with entries
// left and 0 if not, and the last field holds the number of failed entries.
Call Finished(int stopped, int failureCount) {
    return {RecordingReportWindow::kFinished, stopped, u"", failureCount};
}

// How many progress reports a file gets depends on the copy's block size: keep only the last
// one of each run.
std::vector<Call> LastProgressOnly(const std::vector<Call>& calls) {
    // Progress at 40%, 80% and 100% for one file followed by its done report becomes 100% and
    // done. Reports of different files never merge, as the index is compared too.
    std::vector<Call> kept;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The test for a next element comes first, so the last call is kept without reading past
        // the end.
        const bool repeated = i + 1 < calls.size() && calls[i].kind == REPORT_PROGRESS &&
                              calls[i + 1].kind == REPORT_PROGRESS &&
                              calls[i + 1].index == calls[i].index;
        if (!repeated)
            kept.push_back(calls[i]);
    }
    return kept;
}

// Returns a set because a folder is listed in no fixed order. Subfolders are named but not
// entered, and a folder that does not exist throws, which fails the test.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// For tests that care about the outcome of each entry and not about how its bytes were moved.
std::vector<Call> WithoutProgress(const std::vector<Call>& calls) {
    std::vector<Call> kept;
    for (const Call& call : calls) {
        if (call.kind != REPORT_PROGRESS)
            kept.push_back(call);
    }
    return kept;
}

// The code of a target that exists: Windows gives a copy and a move codes of their own.
int TargetExistsCode(bool bCopy) {
    return bCopy ? platform_test::kCodeFileExists : platform_test::kCodeAlreadyExists;
}

// One job over the tree's "src" folder into its "out" folder.
struct Job {
    // Comes first because outputFolder is initialised from it, and so it is also destroyed last,
    // after the window and the stop event.
    fixtures::TempTree tree;
    platform::StopEvent stop;
    RecordingReportWindow window;
    // The pattern and the output folder may be changed by a test before Run, which reads them when
    // it hands the job over.
    std::u16string datePattern{kYearAndDay};
    std::u16string outputFolder = tree.U16("out");

    // Performs the whole job and returns every report in the order received. Entries are relative
    // to "src" and written with '/'. The result is empty only if no thread could be made, which is
    // a test failure in itself.
    std::vector<Call> Run(const std::vector<std::string_view>& entries, bool bCopy = true,
                          bool bOverwrite = false, bool bDateTaken = false) {
        // Suspended, because the worker must not start before its job, stop event and window are
        // set.
        CCopyThread* thread = CCopyThread::CreateSuspended();
        EXPECT_NE(thread, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null pointer is
        // handled by hand.
        if (thread == nullptr)
            return {};
        std::vector<std::u16string> list;
        list.reserve(entries.size());
        for (std::string_view entry : entries)
            list.push_back(platform::FromUtf8(Native(entry)));
        thread->SetJob(tree.U16("src"), outputFolder, datePattern, list, bCopy, bOverwrite,
                       bDateTaken);
        // The worker has its own copies from here on.
        list.assign(list.size(), u"changed");
        // Run leaves the pattern spoiled, so a test that ran the same Job twice would have to set
        // it again.
        datePattern = u"changed";
        // The worker gets plain pointers to members of this Job, which therefore has to outlive
        // the worker's use of them.
        thread->m_hStopEvent = &stop;
        thread->m_pReportWnd = &window;
        // The thread object is not touched again after this line; from here on the window is the
        // only link to the worker.
        thread->ResumeThread();
        // Waiting here keeps the Job's members alive while the worker uses them, and makes the
        // recorded calls complete before they are returned.
        EXPECT_TRUE(window.WaitUntilFinished());
        return window.Calls();
    }
};

// Covers two source folders and two dates, and an empty file, which must still report 100%
// although it has no bytes to count.
TEST(CopyThread, CopiesOrMovesEachFileIntoItsDateFolder) {
    for (const bool bCopy : {true, false}) {
        SCOPED_TRACE(bCopy ? "copy" : "move");
        Job job;
        job.tree.AddFile("src/Day1/IMG_0001.JPG", 1000, kMay4th2013);
        job.tree.AddFile("src/Day1/EMPTY.JPG", 0, kMay4th2013);
        job.tree.AddFile("src/Day2/IMG_0002.JPG", 2000, kJan2nd2014);
        // Read before the run, since a move takes the source away.
        const std::string content = job.tree.Read("src/Day1/IMG_0001.JPG");

        const std::vector<Call> calls =
            job.Run({"Day1/IMG_0001.JPG", "Day1/EMPTY.JPG", "Day2/IMG_0002.JPG"}, bCopy);

        const std::vector<Call> expected = {Start(0, "IMG_0001.JPG"),
                                            Progress(0, "Day1/IMG_0001.JPG - 100%"),
                                            Done(0, "-> 2013/20130504"),
                                            Start(1, "EMPTY.JPG"),
                                            Progress(1, "Day1/EMPTY.JPG - 100%"),
                                            Done(1, "-> 2013/20130504"),
                                            Start(2, "IMG_0002.JPG"),
                                            Progress(2, "Day2/IMG_0002.JPG - 100%"),
                                            Done(2, "-> 2014/20140102"),
                                            Finished(0, 0)};
        // A move within one file system is a rename, which reports no progress.
        EXPECT_EQ(bCopy ? LastProgressOnly(calls) : WithoutProgress(calls),
                  bCopy ? expected : WithoutProgress(expected));
        EXPECT_EQ(job.tree.Read("out/2013/20130504/IMG_0001.JPG"), content);
        EXPECT_TRUE(job.tree.Exists("out/2013/20130504/EMPTY.JPG"));
        EXPECT_TRUE(job.tree.Exists("out/2014/20140102/IMG_0002.JPG"));
        // The source is still there after a copy and gone after a move, which is just what bCopy
        // says.
        EXPECT_EQ(job.tree.Exists("src/Day1/IMG_0001.JPG"), bCopy);
        EXPECT_EQ(job.tree.Exists("src/Day2/IMG_0002.JPG"), bCopy);
    }
}

// Where a file goes, and what its row says, by its date taken or by its file time. Every
// file's time is 4 May 2013; the dates taken are of 9 August 2015.
struct DateTakenCase {
    const char* name;
    std::string fileName;
    std::string content;
    // The switch the job is run with. Off, the file time decides even for a photo that holds a
    // date.
    bool bDateTaken;
    // The row holds only where this build reads dates taken.
    bool bNeedsReader;
    // Relative to "out" and written with '/', to find the file by; doneText is what the report
    // says.
    std::string_view folder;
    std::string_view doneText;
};

void PrintTo(const DateTakenCase& c, std::ostream* out) {
    *out << c.name;
}

class CopyThreadDateTaken : public testing::TestWithParam<DateTakenCase> {};

TEST_P(CopyThreadDateTaken, FileLandsInTheFolderOfItsDate) {
    const DateTakenCase& c = GetParam();
    // Comes before the question whether dates can be read, and before the job that reads them.
    InitDateTakenReader();
    // Only rows that expect a date taken are skipped. The fallback rows end at the file time
    // whether or not a reader is there, so they run everywhere.
    if (c.bNeedsReader && !IsDateTakenAvailable())
        GTEST_SKIP() << platform::ToUtf8(DateTakenUnavailableReason());
    Job job;
    job.tree.AddFile("src/D/" + c.fileName, c.content, kMay4th2013);

    const std::vector<Call> calls =
        WithoutProgress(job.Run({"D/" + c.fileName}, true, false, c.bDateTaken));

    EXPECT_EQ(calls,
              (std::vector<Call>{Start(0, c.fileName), Done(0, c.doneText), Finished(0, 0)}));
    // The content is compared as well, so a file that arrives in the right folder but damaged
    // still fails.
    EXPECT_EQ(job.tree.Read("out/" + std::string(c.folder) + "/" + c.fileName), c.content);
}

// An MP4 made on 9 August 2015 at 12:00 UTC, the same day in every time zone within eleven
// hours of it.
std::string ClipOfAug9th2015() {
    return fixtures::Movie("isom", 0, fixtures::MovieTime(1439121600));
}
// 1969-07-20 12:00 UTC, in seconds since 1970.
constexpr std::int64_t kJul20th1969 = -14212800;

// The photo and the clip each appear twice, by file time and by date taken, so that the switch
// alone makes the difference. A zero date or one before 1970 counts as none. The note "(file
// time)" appears only when a date taken was asked for and not found.
INSTANTIATE_TEST_SUITE_P(
    Files, CopyThreadDateTaken,
    testing::Values(DateTakenCase{"NoMetadataByFileTime", "IMG.JPG", "no metadata", false, false,
                                  "2013/20130504", "-> 2013/20130504"},
                    DateTakenCase{"NoMetadataFallsBackToFileTime", "IMG.JPG", "no metadata", true,
                                  false, "2013/20130504", "-> 2013/20130504 (file time)"},
                    DateTakenCase{"ExifPhotoByFileTime", "IMG.JPG",
                                  fixtures::JpegWithDateTimeOriginal("2015:08:09 21:30:00"), false,
                                  false, "2013/20130504", "-> 2013/20130504"},
                    // The camera's wall clock names the folder as it stands, late evening or not.
                    DateTakenCase{"ExifPhotoByDateTaken", "IMG.JPG",
                                  fixtures::JpegWithDateTimeOriginal("2015:08:09 23:30:00"), true,
                                  true, "2015/20150809", "-> 2015/20150809"},
                    DateTakenCase{"ExifZeroDateFallsBack", "IMG.JPG",
                                  fixtures::JpegWithDateTimeOriginal("0000:00:00 00:00:00"), true,
                                  false, "2013/20130504", "-> 2013/20130504 (file time)"},
                    DateTakenCase{"ExifDateBefore1970FallsBack", "IMG.JPG",
                                  fixtures::JpegWithDateTimeOriginal("1969:07:20 20:17:00"), true,
                                  false, "2013/20130504", "-> 2013/20130504 (file time)"},
                    DateTakenCase{"ClipByFileTime", "CLIP.MP4", ClipOfAug9th2015(), false, false,
                                  "2013/20130504", "-> 2013/20130504"},
                    DateTakenCase{"ClipByDateTaken", "CLIP.MP4", ClipOfAug9th2015(), true, true,
                                  "2015/20150809", "-> 2015/20150809"},
                    DateTakenCase{"ClipZeroDateFallsBack", "CLIP.MP4",
                                  fixtures::Movie("isom", 0, 0), true, false, "2013/20130504",
                                  "-> 2013/20130504 (file time)"},
                    DateTakenCase{"ClipDateBefore1970FallsBack", "CLIP.MP4",
                                  fixtures::Movie("isom", 0, fixtures::MovieTime(kJul20th1969)),
                                  true, false, "2013/20130504", "-> 2013/20130504 (file time)"}),
    [](const testing::TestParamInfo<DateTakenCase>& tested) {
        return std::string(tested.param.name);
    });

// A run with companions, all in folder D unless named otherwise. Photos and clips are of 13
// May 2013 by their file times, companions of 5 May 2013; the dated photos were taken on 31
// December 2018, the dated clip on 9 August 2015, and each sidecar holds a date of its own, 3
// February 2016, that a companion filed by its own date taken would go by.
struct CompanionCase {
    const char* name;
    // Each entry's file: a dated photo ("photo"), an undated one ("undated"), a dated clip
    // ("clip"), a dated raw file ("raw"), or a sidecar ("sidecar").
    std::vector<std::pair<std::string, std::string_view>> files;
    // Companions follow their main file only when this is set; by file time each file goes by its
    // own.
    bool bDateTaken;
    bool bCopy;
    // Each entry's done row, whose folder is where the file must be found.
    std::vector<std::string_view> doneTexts;
};

void PrintTo(const CompanionCase& c, std::ostream* out) {
    *out << c.name;
}

// Eight days apart from the companions' time, so the folder tells whose date was used: 20130513 is
// the main file's and 20130505 the companion's own.
const std::int64_t kMay13th2013 = fixtures::LocalTime(2013, 5, 13, 10, 0);
const std::int64_t kMay5th2013 = fixtures::LocalTime(2013, 5, 5, 10, 0);

// Makes the content for a kind from the table. It is called again after the job to compare with,
// so it must give the same bytes every time.
std::string CompanionContent(std::string_view kind) {
    if (kind == "photo")
        return fixtures::JpegWithDateTimeOriginal("2018:12:31 23:00:00");
    if (kind == "clip")
        return ClipOfAug9th2015();
    if (kind == "raw")
        return fixtures::TiffWithDateTimeOriginal("2018:12:31 22:00:00");
    if (kind == "sidecar")
        return fixtures::XmpPacket("exif:DateTimeOriginal", "2016-02-03T10:00:00");
    // Reached by "undated", and by any kind that is misspelt in the table.
    return "no metadata";
}

class CopyThreadCompanions : public testing::TestWithParam<CompanionCase> {};

// Builds the files, entries and expected reports from one table row in a single pass, runs the
// job, then finds each file through the folder named in its own done text.
TEST_P(CopyThreadCompanions, CompanionGoesWithItsMainFile) {
    const CompanionCase& c = GetParam();
    InitDateTakenReader();
    // The row that goes by file time needs no reader and runs even where none is available.
    if (c.bDateTaken && !IsDateTakenAvailable())
        GTEST_SKIP() << platform::ToUtf8(DateTakenUnavailableReason());
    Job job;
    std::vector<std::string> entries;
    std::vector<Call> expected;
    for (const auto& [entry, kind] : c.files) {
        const bool bCompanion = kind == "sidecar";
        job.tree.AddFile("src/" + entry, CompanionContent(kind),
                         bCompanion ? kMay5th2013 : kMay13th2013);
        entries.push_back(entry);
        // Each earlier entry has added two reports, a start and a done, so with four in the list
        // the next entry has index 2.
        const int index = static_cast<int>(expected.size() / 2);
        expected.push_back(Start(index, entry.substr(entry.rfind('/') + 1)));
        expected.push_back(Done(index, c.doneTexts[static_cast<std::size_t>(index)]));
    }
    expected.push_back(Finished(0, 0));

    // Views into entries, made only once that vector is complete, as growing it could move the
    // texts they point to.
    const std::vector<std::string_view> list(entries.begin(), entries.end());
    EXPECT_EQ(WithoutProgress(job.Run(list, c.bCopy, false, c.bDateTaken)), expected);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view text = c.doneTexts[i];
        // The folder the row names, and the file's name in it.
        std::string target("out/");
        // Skips the arrow and its space, then takes all up to the next space. In "-> 2018/20181231
        // (with IMG_0003.JPG)" that space is at 16, which leaves the 13 characters
        // "2018/20181231". Without a further space, find gives npos and the rest of the text is
        // taken. The part added from the entry begins with its '/'.
        target.append(text.substr(3, text.find(' ', 3) - 3))
            .append(entries[i].substr(entries[i].rfind('/')));
        EXPECT_EQ(job.tree.Read(target), CompanionContent(c.files[i].second)) << entries[i];
        // Holds for main files and companions alike: a move must take both away.
        EXPECT_EQ(job.tree.Exists("src/" + entries[i]), c.bCopy) << entries[i];
    }
}

// Beyond the plain pairs, the rows fix which file a companion follows. It may be listed before its
// photo, and the names may differ in case, but the folder must be the same. With a raw file and a
// JPEG of one name it follows the raw file, unless only the JPEG has a date. In a move the photo
// is gone before the companion's turn, yet its file time must still be used.
INSTANTIATE_TEST_SUITE_P(
    Runs, CopyThreadCompanions,
    testing::Values(
        CompanionCase{"XmpGoesWithItsPhoto",
                      {{"D/IMG_0003.JPG", "photo"}, {"D/IMG_0003.XMP", "sidecar"}},
                      true,
                      true,
                      {"-> 2018/20181231", "-> 2018/20181231 (with IMG_0003.JPG)"}},
        CompanionCase{"ThumbnailGoesWithItsClip",
                      {{"D/MVI_0004.MP4", "clip"}, {"D/MVI_0004.THM", "sidecar"}},
                      true,
                      true,
                      {"-> 2015/20150809", "-> 2015/20150809 (with MVI_0004.MP4)"}},
        CompanionCase{"AppendedExtension",
                      {{"D/IMG_0003.JPG", "photo"}, {"D/IMG_0003.JPG.xmp", "sidecar"}},
                      true,
                      true,
                      {"-> 2018/20181231", "-> 2018/20181231 (with IMG_0003.JPG)"}},
        CompanionCase{"OtherCase",
                      {{"D/IMG_0003.JPG", "photo"}, {"D/img_0003.xmp", "sidecar"}},
                      true,
                      true,
                      {"-> 2018/20181231", "-> 2018/20181231 (with IMG_0003.JPG)"}},
        CompanionCase{"CompanionBeforeItsPhoto",
                      {{"D/IMG_0003.AAE", "sidecar"}, {"D/IMG_0003.JPG", "photo"}},
                      true,
                      true,
                      {"-> 2018/20181231 (with IMG_0003.JPG)", "-> 2018/20181231"}},
        CompanionCase{
            "MovedAfterItsPhoto",
            {{"D/IMG_0003.JPG", "undated"}, {"D/IMG_0003.XMP", "sidecar"}},
            true,
            false,
            {"-> 2013/20130513 (file time)", "-> 2013/20130513 (file time) (with IMG_0003.JPG)"}},
        CompanionCase{"ByFileTimeEachByItsOwn",
                      {{"D/IMG_0003.JPG", "photo"}, {"D/IMG_0003.XMP", "sidecar"}},
                      false,
                      true,
                      {"-> 2013/20130513", "-> 2013/20130505"}},
        CompanionCase{"PhotoNotInTheRun",
                      {{"D/IMG_0003.JPG", "photo"}, {"D/IMG_0004.XMP", "sidecar"}},
                      true,
                      true,
                      {"-> 2018/20181231", "-> 2016/20160203"}},
        CompanionCase{"PhotoInAnotherFolder",
                      {{"D/IMG_0003.JPG", "photo"}, {"E/IMG_0003.XMP", "sidecar"}},
                      true,
                      true,
                      {"-> 2018/20181231", "-> 2016/20160203"}},
        CompanionCase{
            "RawAndJpegEachByItsOwnDate",
            {{"D/IMG_0003.CR2", "raw"}, {"D/IMG_0003.JPG", "photo"}, {"D/IMG_0003.XMP", "sidecar"}},
            true,
            true,
            {"-> 2018/20181231", "-> 2018/20181231", "-> 2018/20181231 (with IMG_0003.CR2)"}},
        CompanionCase{"RawWithoutDateLeavesTheCompanionToTheJpeg",
                      {{"D/IMG_0003.CR2", "undated"},
                       {"D/IMG_0003.JPG", "photo"},
                       {"D/IMG_0003.XMP", "sidecar"}},
                      true,
                      true,
                      {"-> 2013/20130513 (file time)", "-> 2018/20181231",
                       "-> 2018/20181231 (with IMG_0003.JPG)"}},
        CompanionCase{
            "PhotoWithoutDateTakesItsCompanionToItsFileTime",
            {{"D/IMG_0003.JPG", "undated"}, {"D/IMG_0003.XMP", "sidecar"}},
            true,
            true,
            {"-> 2013/20130513 (file time)", "-> 2013/20130513 (file time) (with IMG_0003.JPG)"}}),
    [](const testing::TestParamInfo<CompanionCase>& tested) {
        return std::string(tested.param.name);
    });

TEST(CopyThread, EmptyListSendsOnlyTheFinish) {
    Job job;
    // Compared without any filter, so a stray start or progress report would show.
    EXPECT_EQ(job.Run({}), std::vector<Call>{Finished(0, 0)});
}

TEST(CopyThread, StopFoundBeforeAnEntryEndsTheJobThere) {
    // The index of the first entry that must not begin: 0 stops the job before it starts, 2 after
    // two files are done.
    for (const int stopBefore : {0, 2}) {
        SCOPED_TRACE(stopBefore);
        Job job;
        for (const char* file : {"src/D/A.JPG", "src/D/B.JPG", "src/D/C.JPG", "src/D/E.JPG"})
            job.tree.AddFile(file, 10, kMay4th2013);
        if (stopBefore == 0)
            job.stop.Set();
        // Asks for the stop at the done report of the entry before. With stopBefore at 0 this
        // looks for index -1, which no entry has, and the event set above does the work.
        job.window.onReport = [&job, stopBefore](int kind, const CopyReport& report) {
            if (kind == REPORT_DONE && report.nIndex == stopBefore - 1)
                job.stop.Set();
        };

        const std::vector<Call> calls =
            WithoutProgress(job.Run({"D/A.JPG", "D/B.JPG", "D/C.JPG", "D/E.JPG"}));

        std::vector<Call> expected;
        if (stopBefore == 2)
            expected = {Start(0, "A.JPG"), Done(0, "-> 2013/20130504"), Start(1, "B.JPG"),
                        Done(1, "-> 2013/20130504")};
        // The first value is 1 because entries were left over. Entries that never began are not
        // failures, so the count stays 0.
        expected.push_back(Finished(1, 0));
        EXPECT_EQ(calls, expected);
        EXPECT_FALSE(job.tree.Exists("out/2013/20130504/C.JPG"));
    }
}

// A large file, copied in many blocks: a progress report each time its percentage changes, and
// none for a block that leaves it as it was; each carries its byte counts beside its text.
TEST(CopyThread, ProgressIsReportedWhenItsPercentageChangesWithTheBytesDone) {
    // 125829120 bytes, so one percent is a little over 1.2 million bytes and a smaller block often
    // leaves the percentage unchanged.
    constexpr std::int64_t kFileBytes = std::int64_t{120} << 20;
    struct Progress {
        std::u16string text;
        std::int64_t bytesDone;
        std::int64_t fileBytes;
    };
    Job job;
    job.tree.AddFile("src/D/BIG.MOV", static_cast<std::uintmax_t>(kFileBytes), kMay4th2013);
    std::vector<Progress> progress;
    // Recorded through a hook of its own because the window's Call keeps the text of a report but
    // not its byte counts.
    job.window.onReport = [&](int kind, const CopyReport& report) {
        if (kind == REPORT_PROGRESS)
            progress.push_back({report.szText, report.nBytesDone, report.nFileBytes});
    };

    ASSERT_EQ(job.Run({"D/BIG.MOV"}).back(), Finished(0, 0));

    // Without this, a job that sent no progress at all would pass the loop below.
    ASSERT_FALSE(progress.empty());
    std::int64_t bytesBefore = 0;
    // Starts below zero so that a first report of 0% is accepted.
    std::int64_t percentBefore = -1;
    for (const Progress& report : progress) {
        SCOPED_TRACE(platform::ToUtf8(report.text));
        EXPECT_EQ(report.fileBytes, kFileBytes);
        // Strictly more than before, so no report repeats a byte count, and the first one comes
        // after some bytes have been copied.
        EXPECT_GT(report.bytesDone, bytesBefore);
        // Rounded down: 62914560 of 125829120 bytes give 50, and 100 is reached only with the last
        // byte.
        const std::int64_t percent = report.bytesDone * 100 / kFileBytes;
        EXPECT_GT(percent, percentBefore);
        EXPECT_EQ(report.text,
                  platform::FromUtf8(Native("D/BIG.MOV - " + std::to_string(percent) + "%")));
        bytesBefore = report.bytesDone;
        percentBefore = percent;
    }
    // The last report must cover the whole file, so the display never ends below 100%.
    EXPECT_EQ(progress.back().bytesDone, kFileBytes);
}

TEST(CopyThread, StopDuringACopyCancelsItAndCountsIt) {
    struct Case {
        std::vector<std::string_view> entries;
        int stopped; // 0 when the cancelled copy was the last entry
    };
    // In the first case C.JPG is left over and the job counts as stopped. In the second the
    // cancelled file was the last, so nothing was left to stop.
    for (const Case& c :
         {Case{{"D/A.JPG", "D/BIG.JPG", "D/C.JPG"}, 1}, Case{{"D/A.JPG", "D/BIG.JPG"}, 0}}) {
        SCOPED_TRACE(c.entries.size());
        Job job;
        job.tree.AddFile("src/D/A.JPG", 10, kMay4th2013);
        // Large enough for the stop, set at its first progress report, to arrive while the copy is
        // still under way.
        job.tree.AddFile("src/D/BIG.JPG", 3u << 20, kMay4th2013);
        job.tree.AddFile("src/D/C.JPG", 10, kMay4th2013);
        job.window.onReport = [&job](int kind, const CopyReport& report) {
            if (kind == REPORT_PROGRESS && report.nIndex == 1)
                job.stop.Set();
        };

        const std::vector<Call> calls = job.Run(c.entries);

        // The small first file takes calls 0 to 2, with start, one progress and done. The big one
        // therefore starts at 3 and has its first progress at 4, which must exist before they are
        // looked at.
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[3], Start(1, "BIG.JPG"));
        EXPECT_EQ(calls[4].kind, REPORT_PROGRESS);
        const std::vector<Call> tail = {
            Failed(1, "Copy Error: " + ErrorText(platform_test::kCodeCancelled)),
            Finished(c.stopped, 1)};
        // Taken from the end, since the number of progress reports before the cancellation is not
        // fixed.
        EXPECT_EQ(std::vector<Call>(calls.end() - 2, calls.end()), tail);
        // Nothing of the cancelled copy is left, not even a temporary file.
        std::vector<std::string> names;
        for (const auto& item :
             std::filesystem::directory_iterator(job.tree.Path("out/2013/20130504")))
            names.push_back(item.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"A.JPG"});
        // A cancelled copy must leave its source in place.
        EXPECT_TRUE(job.tree.Exists("src/D/BIG.JPG"));
    }
}

TEST(CopyThread, ExistingTargetIsKeptUnlessOverwriting) {
    for (const bool bCopy : {true, false}) {
        for (const bool bOverwrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << "copy " << bCopy << ", overwrite " << bOverwrite);
            Job job;
            job.tree.AddFile("src/D/IMG.JPG", "new content", kMay4th2013);
            // Its content differs from the new file's, so reading the target afterwards shows
            // which of the two won.
            job.tree.AddFile("out/2013/20130504/IMG.JPG", "old", kMay4th2013);

            const std::vector<Call> calls =
                WithoutProgress(job.Run({"D/IMG.JPG"}, bCopy, bOverwrite));

            // The code for a target in the way differs between copy and move, so the expected text
            // depends on bCopy.
            const Call outcome =
                bOverwrite ? Done(0, "-> 2013/20130504")
                           : Failed(0, "Copy Error: " + ErrorText(TargetExistsCode(bCopy)));
            EXPECT_EQ(calls, (std::vector<Call>{Start(0, "IMG.JPG"), outcome,
                                                Finished(0, bOverwrite ? 0 : 1)}));
            EXPECT_EQ(job.tree.Read("out/2013/20130504/IMG.JPG"),
                      bOverwrite ? "new content" : "old");
            // The source is gone only after a move that was allowed to replace the target. A move
            // that was refused must not lose it.
            EXPECT_EQ(job.tree.Exists("src/D/IMG.JPG"), bCopy || !bOverwrite);
        }
    }
}

// Overwrite replaces what was in the output before the job, never a file this job placed:
// after a move the first file would otherwise exist nowhere. On a case-insensitive file system
// the second file's name may differ in case only, and the placed file shows under it either as
// the same inode (a hard link stands in for that here) or, as exFAT through FUSE shows it, with
// an inode of its own (a second file stands in for that).
TEST(CopyThread, SecondFileOfOneNameNeverReplacesTheFirst) {
    // Same runs the plain case of equal names; the two others imitate a file system that ignores
    // case on one that does not.
    enum class SecondName { Same, OtherSpellingSameInode, OtherSpellingOwnInode };
    for (const SecondName secondName : {SecondName::Same, SecondName::OtherSpellingSameInode,
                                        SecondName::OtherSpellingOwnInode}) {
        for (const bool bCopy : {true, false}) {
            for (const bool bOverwrite : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "second name " << static_cast<int>(secondName) << " copy " << bCopy
                             << " overwrite " << bOverwrite);
                Job job;
                const std::string second = secondName == SecondName::Same ? "IMG.JPG" : "img.jpg";
                job.tree.AddFile("src/Day1/IMG.JPG", "first", kMay4th2013);
                // A minute later is still the same day, so both files are bound for the same
                // folder.
                job.tree.AddFile("src/Day2/" + second, "second", kMay4th2013 + 60);
                const std::filesystem::path placed = job.tree.Path("out/2013/20130504/IMG.JPG");
                const std::filesystem::path spelled = job.tree.Path("out/2013/20130504/" + second);
                // At the second start report the first file is already placed and the second not
                // yet written, the one moment when the other spelling has to appear. With equal
                // names the target exists by then and the function returns at once.
                job.window.RunAtReport(REPORT_START, 2, [&] {
                    // A file system that ignores case (Windows') shows the placed file under
                    // the other spelling by itself.
                    if (std::filesystem::exists(spelled))
                        return;
                    if (secondName == SecondName::OtherSpellingSameInode)
                        std::filesystem::create_hard_link(placed, spelled);
                    if (secondName == SecondName::OtherSpellingOwnInode)
                        std::filesystem::copy_file(placed, spelled);
                });

                const std::vector<Call> calls =
                    WithoutProgress(job.Run({"Day1/IMG.JPG", "Day2/" + second}, bCopy, bOverwrite));

                ASSERT_EQ(calls.size(), 5u);
                EXPECT_EQ(calls[1], Done(0, "-> 2013/20130504"));
                // The outcome is the same with and without Overwrite, as the switch does not reach
                // files the job itself has placed.
                EXPECT_EQ(calls[3], Failed(1, "Copy Error: " + ErrorText(TargetExistsCode(bCopy))));
                EXPECT_EQ(calls[4], Finished(0, 1));
                EXPECT_EQ(job.tree.Read("out/2013/20130504/IMG.JPG"), "first");
                // Read under the second spelling too, since writing through that name would be the
                // way to lose the first file.
                EXPECT_EQ(job.tree.Read("out/2013/20130504/" + second), "first");
                // The refused file stays in its source folder, after a move as well.
                EXPECT_EQ(job.tree.Read("src/Day2/" + second), "second");
            }
        }
    }
}

// Sorting a folder in place, or into one of its own subfolders: an earlier entry's target is a
// later entry's source, and the last entry's target is its own source. Overwrite replaces
// neither; the last file is already where it would go, and stays.
TEST(CopyThread, OverwriteNeverReplacesASourceOfTheJob) {
    // Each rule here is fixed text without date codes, so all three entries go to one folder.
    // "src" with "Day2" and "src/Day2" with "." name the same place.
    struct Case {
        const char* name;
        std::string_view outputFolder;
        std::u16string_view datePattern;
        std::string_view doneText;
        // The source under another spelling, with an inode of its own as exFAT through FUSE
        // shows it; empty for none.
        std::string_view otherSpelling;
    };
    const Case cases[] = {
        {"output is the source root", "src", u"Day2", "-> Day2", ""},
        {"output is a source folder", "src/Day2", u".", "-> .", ""},
        {"source seen under another spelling", "src", u"Day2", "-> Day2", "src/Day2/img.jpg"},
    };
    const std::string targetIsSource =
        "Copy Error: (" + std::to_string(platform::kErrorTargetIsSource) +
        ") The target is a source file of this job and was not replaced";
    for (const bool bCopy : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bCopy ? ", copy" : ", move"));
            Job job;
            const bool bSpelled = !c.otherSpelling.empty();
            // With a second spelling, the first entry's target is "img.jpg" while the last entry's
            // source is "IMG.JPG", so comparing exact names would not show that they are the same
            // file.
            const std::string firstName = bSpelled ? "img.jpg" : "IMG.JPG";
            job.tree.AddFile("src/Day1/" + firstName, "one", kMay4th2013);
            job.tree.AddFile("src/Day1/NEW.JPG", "new", kMay4th2013);
            job.tree.AddFile("src/Day2/IMG.JPG", "two", kMay4th2013);
            if (bSpelled)
                job.tree.AddFile(c.otherSpelling, "two", kMay4th2013);
            job.outputFolder = job.tree.U16(c.outputFolder);
            job.datePattern = c.datePattern;

            const std::vector<Call> calls = WithoutProgress(
                job.Run({"Day1/" + firstName, "Day1/NEW.JPG", "Day2/IMG.JPG"}, bCopy, true));

            // The first entry would replace the source of the third and fails. The second has no
            // rival and succeeds. The third is its own target and is reported as already there, so
            // the count is one failure.
            EXPECT_EQ(calls, (std::vector<Call>{Start(0, firstName), Failed(0, targetIsSource),
                                                Start(1, "NEW.JPG"), Done(1, c.doneText),
                                                Start(2, "IMG.JPG"), AlreadyThere(2, c.doneText),
                                                Finished(0, 1)}));
            EXPECT_EQ(job.tree.Read("src/Day1/" + firstName), "one");
            EXPECT_EQ(job.tree.Read("src/Day2/IMG.JPG"), "two");
            EXPECT_EQ(job.tree.Read("src/Day2/NEW.JPG"), "new");
            // Only this entry really goes anywhere, so it alone leaves its source folder in a
            // move.
            EXPECT_EQ(job.tree.Exists("src/Day1/NEW.JPG"), bCopy);
            if (bSpelled) {
                EXPECT_EQ(job.tree.Read(c.otherSpelling), "two");
            }
        }
    }
}

TEST(CopyThread, StaleTemporariesGoFromTheFoldersTheJobWritesInto) {
    Job job;
    job.tree.AddFile("src/D/IMG.JPG", 10, kMay4th2013);
    // Taken from the platform's own name maker, so that the job recognises these files as
    // temporaries of its kind.
    const std::string stale = platform::TemporaryName();
    const std::string held = platform::TemporaryName();
    const std::string elsewhere = platform::TemporaryName();
    job.tree.AddFile("out/2013/20130504/" + stale, 5, 0);
    job.tree.AddFile("out/2013/20130504/" + held, 5, 0);
    // An ordinary file in the same folder, to show that the clearing goes by name and not by
    // folder.
    job.tree.AddFile("out/2013/20130504/OTHER.JPG", 5, 0);
    job.tree.AddFile("out/2014/20140102/" + elsewhere, 5, 0);
    // A copy still writing: its descriptor is open and holds the file.
    std::optional<fixtures::HeldTemporary> writer(std::in_place,
                                                  job.tree.Path("out/2013/20130504/" + held));
    // If the hold had failed, the file would be as stale as the other one and the test would prove
    // nothing.
    ASSERT_TRUE(writer->IsHeld());

    const std::vector<Call> calls = WithoutProgress(job.Run({"D/IMG.JPG"}));
    writer.reset();

    EXPECT_EQ(calls, (std::vector<Call>{Start(0, "IMG.JPG"), Done(0, "-> 2013/20130504"),
                                        Finished(0, 0)}));
    // Only the unheld temporary has gone; the one in use, the copied file and the unrelated file
    // remain.
    EXPECT_EQ(NamesIn(job.tree.Path("out/2013/20130504")),
              (std::set<std::string>{held, "IMG.JPG", "OTHER.JPG"}));
    // A folder the job does not write into is not its business.
    EXPECT_EQ(NamesIn(job.tree.Path("out/2014/20140102")), std::set<std::string>{elsewhere});
}

// What happens to the target folder of a date between its first file and its second.
enum class FolderChange { Removed, RemovedAndMadeAgain, ReplacedByAnotherFolder, ReplacedByALink };

struct FolderChangeCase {
    const char* name;
    FolderChange change;
};

void PrintTo(const FolderChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetFolderChangeTest : public testing::TestWithParam<std::tuple<FolderChangeCase, bool>> {};

TEST_P(TargetFolderChangeTest, TheNextFileGoesToTheFolderThePathNamesNow) {
    // Named rather than bound, as the lambda below takes it.
    const FolderChangeCase& c = std::get<0>(GetParam());
    // Copy and move are both tried, since each has to reach the target folder again for the second
    // file.
    const bool bCopy = std::get<1>(GetParam());
    Job job;
    job.tree.AddFile("src/D/A.JPG", 10, kMay4th2013);
    job.tree.AddFile("src/D/B.JPG", 20, kMay4th2013);
    const std::filesystem::path folder = job.tree.Path("out/2013/20130504");
    const std::filesystem::path away = job.tree.Path("out/2013/away");
    const std::filesystem::path elsewhere = job.tree.Path("elsewhere");
    // Set inside the hook and looked at only after the job has ended, because the test cannot be
    // skipped from within a report.
    std::error_code linkError;
    // At the first done report A.JPG is in its folder and B.JPG has not begun, so a folder
    // remembered from the first file is out of date by the second.
    job.window.RunAtReport(REPORT_DONE, 1, [&] {
        switch (c.change) {
        case FolderChange::Removed:
            std::filesystem::remove_all(folder);
            break;
        case FolderChange::RemovedAndMadeAgain:
            // The new folder may well get the old one's number.
            std::filesystem::remove_all(folder);
            // Empty, and at the same path, so the new folder can be told from the old one only by
            // more than its name.
            std::filesystem::create_directory(folder);
            break;
        case FolderChange::ReplacedByAnotherFolder:
            // The old folder lives on under another name. A job that held on to it would put B.JPG
            // in "away".
            std::filesystem::rename(folder, away);
            std::filesystem::create_directory(folder);
            break;
        case FolderChange::ReplacedByALink:
            std::filesystem::rename(folder, away);
            std::filesystem::create_directory(elsewhere);
            // The form with an error code does not throw, as an exception here would pass through
            // the code that sends the report.
            std::filesystem::create_directory_symlink(elsewhere, folder, linkError);
            break;
        }
    });

    const std::vector<Call> calls = WithoutProgress(job.Run({"D/A.JPG", "D/B.JPG"}, bCopy));
    if (linkError)
        GTEST_SKIP() << "no link can be made here: " << linkError.message();

    EXPECT_EQ(calls,
              (std::vector<Call>{Start(0, "A.JPG"), Done(0, "-> 2013/20130504"), Start(1, "B.JPG"),
                                 Done(1, "-> 2013/20130504"), Finished(0, 0)}));
    // A.JPG went away with the old folder, so B.JPG alone shows that the file went to what the
    // path names now.
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"B.JPG"});
    // The sizes differ, 10 and 20 bytes, so this also shows that it is the second file and that it
    // is whole.
    EXPECT_EQ(std::filesystem::file_size(folder / "B.JPG"), 20u);
    if (c.change == FolderChange::ReplacedByALink) {
        // The link must still be a link: the job writes through it and does not put a folder in
        // its place.
        EXPECT_TRUE(std::filesystem::is_symlink(folder));
        EXPECT_EQ(NamesIn(elsewhere), std::set<std::string>{"B.JPG"});
    }
    if (c.change == FolderChange::ReplacedByAnotherFolder ||
        c.change == FolderChange::ReplacedByALink) {
        // Nothing was added to the folder that was moved aside.
        EXPECT_EQ(NamesIn(away), std::set<std::string>{"A.JPG"});
    }
}

// Four changes, each as a copy and as a move, give eight tests.
INSTANTIATE_TEST_SUITE_P(
    CopyThread, TargetFolderChangeTest,
    testing::Combine(
        testing::Values(FolderChangeCase{"Removed", FolderChange::Removed},
                        FolderChangeCase{"RemovedAndMadeAgain", FolderChange::RemovedAndMadeAgain},
                        FolderChangeCase{"ReplacedByAnotherFolder",
                                         FolderChange::ReplacedByAnotherFolder},
                        FolderChangeCase{"ReplacedByALink", FolderChange::ReplacedByALink}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<FolderChangeCase, bool>>& tested) {
        // The change and the mode together make the name unique, for example RemovedCopy and
        // RemovedMove.
        return std::string(std::get<0>(tested.param).name) +
               (std::get<1>(tested.param) ? "Copy" : "Move");
    });

TEST(CopyThread, EmptySubfolderTextPutsTheFileInTheOutputFolder) {
    Job job;
    job.tree.AddFile("src/D/IMG.JPG", 10, kMay4th2013);
    // As written the rule has 127 units; the year turns its two into four. The result is dropped
    // as a whole and not cut, so the file lands in the output folder itself and the done text ends
    // after the arrow.
    job.datePattern = u"%Y" + std::u16string(125, u'x'); // 129 units once expanded

    const std::vector<Call> calls = WithoutProgress(job.Run({"D/IMG.JPG"}));

    EXPECT_EQ(calls, (std::vector<Call>{Start(0, "IMG.JPG"), Done(0, "-> "), Finished(0, 0)}));
    EXPECT_TRUE(job.tree.Exists("out/IMG.JPG"));
}

TEST(CopyThread, FileStandingWhereTheSubfolderGoes) {
    struct Case {
        std::u16string_view datePattern;
        std::string_view blockingFile;
        std::string failure;
    };
    // The same system error appears in all three cases; which step meets it decides the words in
    // front of it.
    const std::string fileOnTheWay = ErrorText(platform_test::kCodeFileAboveFolder);
    const Case cases[] = {
        // The name exists, so no folder is made and the copy into it fails.
        {u"%Y%m%d", "out/20130504", "Copy Error: " + fileOnTheWay},
        {kYearAndDay, "out/2013", "Error creating subfolder: " + fileOnTheWay},
        // A rule ending in a backslash names the same folder with a separator after it.
        {u"%Y\\", "out/2013", "Copy Error: " + fileOnTheWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockingFile);
        Job job;
        job.tree.AddFile("src/D/IMG.JPG", 10, kMay4th2013);
        // A plain file under the name of a folder the job needs.
        job.tree.AddFile(c.blockingFile, "in the way", 0);
        job.datePattern = c.datePattern;

        const std::vector<Call> calls = WithoutProgress(job.Run({"D/IMG.JPG"}));

        EXPECT_EQ(calls,
                  (std::vector<Call>{Start(0, "IMG.JPG"), Failed(0, c.failure), Finished(0, 1)}));
        // The file in the way must neither be replaced nor removed to make room for the folder.
        EXPECT_EQ(job.tree.Read(c.blockingFile), "in the way");
    }
}

TEST(CopyThread, LongReportTextsAreCutWithoutSplittingACharacter) {
    // Long enough that the entry as a whole passes the limit while the file name alone, as the
    // start report has it, stays well below.
    const std::string folder(200, 'a');
    struct Case {
        std::string fileName;
        // How many UTF-16 units of the progress text must survive the cut.
        std::size_t keptUnits;
    };
    // Entry units 0..200 are the folder and separator; the camera sign of the second name
    // takes units 254 and 255, so the cut drops its first half too.
    const Case cases[] = {{std::string(100, 'b') + ".JPG", 255},
                          {std::string(53, 'b') + "\xF0\x9F\x93\xB7" + "c.JPG", 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptUnits);
        Job job;
        const std::string entry = Native(folder + "/" + c.fileName);
        // The full path is longer still than the entry, so some systems cannot hold the file at
        // all and the case cannot be set up.
        if (job.tree.U16("src/" + entry).size() >= platform::kMaxPath)
            GTEST_SKIP() << "an entry beyond a report's 255 units makes a path beyond the "
                            "system's limit";
        job.tree.AddFile("src/" + entry, 10, kMay4th2013);

        const std::vector<Call> calls = job.Run({entry});

        ASSERT_EQ(calls.size(), 4u);
        // The percentage stands at the end, so it is lost with the rest: the first entry alone has
        // 200 + 1 + 104 = 305 units.
        const std::u16string fullText = platform::FromUtf8(entry + " - 100%");
        EXPECT_EQ(calls[1], Progress(0, platform::ToUtf8(fullText.substr(0, c.keptUnits))));
        // Only the report's text is cut. The copy itself uses the full path and succeeds.
        EXPECT_EQ(calls[2], Done(0, "-> 2013/20130504"));
    }
}

TEST(CopyThread, VanishedSourceFailsWithoutMakingAFolder) {
    Job job;
    job.tree.AddFolder("src/D");

    // Listed in the job but never made, as if it had been deleted after the listing.
    const std::vector<Call> calls = job.Run({"D/GONE.JPG"});

    EXPECT_EQ(calls, (std::vector<Call>{
                         Start(0, "GONE.JPG"),
                         Failed(0, "Copy Error: " + ErrorText(platform_test::kCodeFileMissing)),
                         Finished(0, 1)}));
    // Not even the output folder is there, so the source must be looked at before any folder is
    // made.
    EXPECT_FALSE(job.tree.Exists("out"));
}

// A translator that, as a toolkit's might, disturbs the last error while it looks a text up.
std::u16string TranslateDisturbingTheLastError(const char* /*context*/, const char* english) {
    // An error code read after the translation would be 0, so the worker has to take it before it
    // asks for the text.
    platform::SetLastErrorCode(0);
    // Compares the characters and not the pointers. The translation puts the placeholder in
    // brackets, so a report that simply added the error at the end would not match.
    if (std::string_view(english) == "Copy Error: %1")
        return u"Fehler beim Kopieren (%1)";
    return platform::FromUtf8(english);
}

TEST(CopyThread, FailureRowIsTranslatedAndKeepsTheSystemError) {
    Job job;
    job.tree.AddFolder("src/D");
    // The translator applies to the whole process, so it is set just for this one job.
    platform::SetTextTranslator(TranslateDisturbingTheLastError);

    const std::vector<Call> calls = job.Run({"D/GONE.JPG"});

    // Taken back before the first ASSERT, which would leave the test early and let the translator
    // reach later tests.
    platform::SetTextTranslator(nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], Failed(0, "Fehler beim Kopieren (" +
                                      ErrorText(platform_test::kCodeFileMissing) + ")"));
}

// Restores the current folder when the test ends.
class CurrentFolder {
public:
    // The old folder is stored by the initialiser, before the body changes it.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Runs however the test is left, so later tests do not inherit the folder.
    ~CurrentFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

TEST(CopyThread, RelativeOutputFolderIsRefused) {
    Job job;
    job.tree.AddFile("src/D/IMG.JPG", 10, kMay4th2013);
    // The target folder already stands below the current folder, so a job that accepted the
    // relative path would find it and copy the file.
    job.tree.AddFolder("out/2013/20130504");
    // Declared after the job, so the process has left the tree before the tree itself is
    // destroyed.
    const CurrentFolder inTree(job.tree.Root());
    job.outputFolder = u"out";

    const std::vector<Call> calls = WithoutProgress(job.Run({"D/IMG.JPG"}));

    // The error comes from the step that makes the subfolder, even though such a folder exists
    // relative to the current one.
    EXPECT_EQ(calls,
              (std::vector<Call>{Start(0, "IMG.JPG"),
                                 Failed(0, "Error creating subfolder: " +
                                               ErrorText(platform_test::kCodeNotFullyQualified)),
                                 Finished(0, 1)}));
    EXPECT_FALSE(job.tree.Exists("out/2013/20130504/IMG.JPG"));
}

TEST(CopyThread, SystemErrorTextCarriesCodeAndMessage) {
    // Code 0 means no error and must give an empty text, not a "(0)" with a message.
    platform::SetLastErrorCode(0);
    EXPECT_EQ(GetSystemErrorText(), u"");
    platform::SetLastErrorCode(platform_test::kCodeFileMissing);
    EXPECT_EQ(GetSystemErrorText(), platform::FromUtf8(ErrorText(platform_test::kCodeFileMissing)));
}

// What can come to stand under an entry's name between the listing and the job: a link to the
// very photo at the entry's target, a relative link to a photo beside it, and a pipe.
struct NotARegularFile {
    const char* name;
    // Puts the entry at src/D/IMG.JPG and returns false where the system cannot make one, in which
    // case the test is skipped.
    bool (*make)(const fixtures::TempTree& tree);
};

const NotARegularFile kNotRegularFiles[] = {
    {"LinkToThePhotoAtItsTarget",
     [](const fixtures::TempTree& tree) {
         // What the link points to comes first and the link itself second.
         return platform_test::MakeSymbolicLink(tree.Path("out/2013/20130504/IMG.JPG"),
                                                tree.Path("src/D/IMG.JPG"));
     }},
    {"RelativeLinkToAPhotoBesideIt",
     [](const fixtures::TempTree& tree) {
         // A relative target counts from the folder of the link, so this leads to src/D/PHOTO.JPG.
         return platform_test::MakeSymbolicLink("PHOTO.JPG", tree.Path("src/D/IMG.JPG"));
     }},
    {"Pipe", [](const fixtures::TempTree& tree) {
         return platform_test::MakePipe(tree.Path("src/D/IMG.JPG"));
     }}};

struct NotRegularSourceCase {
    NotARegularFile source;
    bool bCopy;
    bool bOverwrite;
};

// Three kinds, each copied and moved, with and without Overwrite, give twelve cases.
std::vector<NotRegularSourceCase> NotRegularSourceCases() {
    std::vector<NotRegularSourceCase> cases;
    for (const NotARegularFile& source : kNotRegularFiles) {
        for (const bool bCopy : {true, false}) {
            for (const bool bOverwrite : {false, true})
                cases.push_back({source, bCopy, bOverwrite});
        }
    }
    return cases;
}

// Builds names such as PipeMovedWithOverwrite, for the test's name and for messages.
std::string CaseName(const NotRegularSourceCase& c) {
    return std::string(c.source.name) + (c.bCopy ? "Copied" : "Moved") +
           (c.bOverwrite ? "WithOverwrite" : "");
}

void PrintTo(const NotRegularSourceCase& c, std::ostream* out) {
    *out << CaseName(c);
}

class CopyThreadNotRegularSource : public testing::TestWithParam<NotRegularSourceCase> {};

// The job neither follows such an entry nor moves it: the entry fails, nothing is touched, and
// the job goes on.
TEST_P(CopyThreadNotRegularSource, FailsAndTouchesNothing) {
    const NotRegularSourceCase& c = GetParam();
    Job job;
    // Placed where a photo of 4 May 2013 called IMG.JPG would go, so following the first kind of
    // link would copy this file onto itself.
    job.tree.AddFile("out/2013/20130504/IMG.JPG", "photo", kMay4th2013);
    job.tree.AddFile("src/D/PHOTO.JPG", "beside", kMay4th2013);
    // An ordinary entry after the bad one, of another date, to show that the job goes on.
    job.tree.AddFile("src/E/NEXT.JPG", "next", kJan2nd2014);
    if (!c.source.make(job.tree))
        GTEST_SKIP() << "no such entry can be made here";

    const std::vector<Call> calls =
        WithoutProgress(job.Run({"D/IMG.JPG", "E/NEXT.JPG"}, c.bCopy, c.bOverwrite));

    const std::string notRegular =
        "Copy Error: (" + std::to_string(platform::kErrorNotARegularFile) +
        ") The source is not a regular file (a link, pipe or device) and was left alone";
    EXPECT_EQ(calls,
              (std::vector<Call>{Start(0, "IMG.JPG"), Failed(0, notRegular), Start(1, "NEXT.JPG"),
                                 Done(1, "-> 2014/20140102"), Finished(0, 1)}));
    EXPECT_EQ(job.tree.Read("out/2013/20130504/IMG.JPG"), "photo");
    EXPECT_EQ(job.tree.Read("src/D/PHOTO.JPG"), "beside");
    // The entry is still under its name, so a move has not taken the link or pipe away.
    EXPECT_EQ(NamesIn(job.tree.Path("src/D")), (std::set<std::string>{"IMG.JPG", "PHOTO.JPG"}));
    EXPECT_EQ(NamesIn(job.tree.Path("out/2013/20130504")), std::set<std::string>{"IMG.JPG"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CopyThreadNotRegularSource,
                         testing::ValuesIn(NotRegularSourceCases()),
                         [](const testing::TestParamInfo<NotRegularSourceCase>& tested) {
                             return CaseName(tested.param);
                         });

// A link to a source of the job is that source under another name: Overwrite leaves it, and
// the file it leads to, alone.
TEST(CopyThread, OverwriteNeverReplacesALinkToASource) {
    for (const bool bCopy : {true, false}) {
        SCOPED_TRACE(bCopy ? "copy" : "move");
        Job job;
        job.tree.AddFile("src/D/IMG.JPG", "first", kMay4th2013);
        job.tree.AddFile("src/E/IMG.JPG", "second", kMay4th2013);
        job.tree.AddFolder("out/2013/20130504");
        // The target of both entries is now a link to the source of the second, so writing through
        // it or replacing it would harm that source or its other name.
        if (!platform_test::MakeSymbolicLink(job.tree.Path("src/E/IMG.JPG"),
                                             job.tree.Path("out/2013/20130504/IMG.JPG")))
            GTEST_SKIP() << "no symbolic links here";

        const std::vector<Call> calls =
            WithoutProgress(job.Run({"D/IMG.JPG", "E/IMG.JPG"}, bCopy, true));

        const std::string targetIsSource =
            "Copy Error: (" + std::to_string(platform::kErrorTargetIsSource) +
            ") The target is a source file of this job and was not replaced";
        // Both entries fail: the first would overwrite another entry's source, the second its own.
        EXPECT_EQ(calls, (std::vector<Call>{Start(0, "IMG.JPG"), Failed(0, targetIsSource),
                                            Start(1, "IMG.JPG"), Failed(1, targetIsSource),
                                            Finished(0, 2)}));
        // Checked as a link, since reading it would give the same content if a plain copy had
        // taken its place.
        EXPECT_TRUE(std::filesystem::is_symlink(job.tree.Path("out/2013/20130504/IMG.JPG")));
        EXPECT_EQ(job.tree.Read("src/D/IMG.JPG"), "first");
        EXPECT_EQ(job.tree.Read("src/E/IMG.JPG"), "second");
    }
}

} // namespace
