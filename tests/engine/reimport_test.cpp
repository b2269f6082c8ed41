// SPDX-License-Identifier: GPL-3.0-or-later
// A card imported again, and two photos of one name: files whose bytes stand at the target
// already, and files kept beside another of their name.
#include "engine/copy_thread.h"
#include "engine/report_text.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "tests/engine/recording_report_window.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::int64_t kMay4th2013 = fixtures::LocalTime(2013, 5, 4, 14, 22);
constexpr std::string_view kDayFolder = "out/2013/20130504/";

std::string Native(std::string_view text) {
    std::string native(text);
    std::replace(native.begin(), native.end(), '/', static_cast<char>(platform::kNativeSeparator));
    return native;
}

std::string ExistsText(bool bCopy) {
    const int code = bCopy ? platform_test::kCodeFileExists : platform_test::kCodeAlreadyExists;
    std::u16string text = platform_test::SystemTextOf(code);
    if (text.empty())
        text = platform::SystemErrorMessage(code);
    return "Copy Error: (" + std::to_string(code) + ") " + platform::ToUtf8(text);
}

// What a file's turn ended with: the report's kind, its row text and the name it stands under.
struct Ending {
    int kind = REPORT_FAILED;
    std::string text;
    std::string targetName;

    bool operator==(const Ending&) const = default;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << "{" << ending.kind << ", \"" << ending.text << "\", \"" << ending.targetName << "\"}";
}

Ending Copied(std::string_view text, std::string_view name) {
    return {REPORT_DONE, Native(text), std::string(name)};
}
Ending AlreadyThere(std::string_view name) {
    return {REPORT_ALREADY_THERE, Native("-> 2013/20130504 (already there)"), std::string(name)};
}
Ending Refused(bool bCopy) {
    return {REPORT_FAILED, ExistsText(bCopy), ""};
}

// One job over the tree's "src" folder into its "out" folder, by day.
// Jobs over the tree's "src" folder into its "out" folder, by day. Each job reports to a window
// of its own, kept until the end, as a worker may still be leaving its last call.
struct Import {
    fixtures::TempTree tree;
    std::vector<std::unique_ptr<RecordingReportWindow>> windows;
    std::vector<Ending> endings;
    int failureCount = -1;
    std::u16string outputFolder = tree.U16("out");

    Import() { AddWindow(); }

    // The window of the next job.
    RecordingReportWindow& Window() { return *windows.back(); }

    void Run(const std::vector<std::string_view>& entries, bool bCopy, bool bOverwrite = false,
             bool bKeepBoth = false) {
        CCopyThread* thread = CCopyThread::CreateSuspended();
        ASSERT_NE(thread, nullptr);
        std::vector<std::u16string> list;
        list.reserve(entries.size());
        for (std::string_view entry : entries)
            list.push_back(platform::FromUtf8(Native(entry)));
        thread->SetJob(tree.U16("src"), outputFolder, u"%Y\\%Y%m%d", list, bCopy, bOverwrite, false,
                       bKeepBoth);
        thread->m_hStopEvent = &m_stop;
        thread->m_pReportWnd = &Window();
        endings.clear();
        thread->ResumeThread();
        ASSERT_TRUE(Window().WaitUntilFinished());
        failureCount = Window().Calls().back().failureCount;
        AddWindow();
    }

private:
    void AddWindow() {
        windows.push_back(std::make_unique<RecordingReportWindow>());
        windows.back()->onReport = [this](int kind, const CopyReport& report) {
            if (kind == REPORT_DONE || kind == REPORT_ALREADY_THERE || kind == REPORT_FAILED)
                endings.push_back({kind, platform::ToUtf8(ReportText(report)),
                                   platform::ToUtf8(report.szTargetName)});
        };
    }

    platform::StopEvent m_stop;
};

struct Snapshot {
    std::string bytes;
    std::filesystem::file_time_type modified;

    bool operator==(const Snapshot&) const = default;
};

std::map<std::string, Snapshot> SnapshotOf(const std::filesystem::path& folder) {
    std::map<std::string, Snapshot> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files[item.path().filename().string()] = {platform_test::ReadFile(item.path()),
                                                  std::filesystem::last_write_time(item.path())};
    return files;
}

std::string JobName(bool bCopy) {
    return bCopy ? "Copy" : "Move";
}

class CardImportedAgain : public testing::TestWithParam<bool> {};

// The second import of a card that has new shots besides the old ones: the old ones are
// already there, untouched, and a move empties the card of them too.
TEST_P(CardImportedAgain, OldShotsAreAlreadyThereAndOnlyNewOnesAreWritten) {
    const bool bCopy = GetParam();
    Import job;
    // A photo of several blocks, one of exactly one, and an empty one.
    job.tree.AddFile("src/100CANON/IMG_0001.JPG", std::uintmax_t{300} * 1024 + 7, kMay4th2013);
    job.tree.AddFile("src/100CANON/IMG_0002.JPG", std::uintmax_t{64} * 1024, kMay4th2013);
    job.tree.AddFile("src/100CANON/IMG_0003.JPG", 0, kMay4th2013);
    const std::vector<std::string_view> firstShots = {
        "100CANON/IMG_0001.JPG", "100CANON/IMG_0002.JPG", "100CANON/IMG_0003.JPG"};
    job.Run(firstShots, true);
    ASSERT_EQ(job.failureCount, 0);
    const std::map<std::string, Snapshot> imported = SnapshotOf(job.tree.Path(kDayFolder));
    job.tree.AddFile("src/100CANON/IMG_0004.JPG", "a new shot", kMay4th2013);

    std::vector<std::string_view> allShots = firstShots;
    allShots.push_back("100CANON/IMG_0004.JPG");
    job.Run(allShots, bCopy);

    EXPECT_EQ(job.endings,
              (std::vector<Ending>{AlreadyThere("IMG_0001.JPG"), AlreadyThere("IMG_0002.JPG"),
                                   AlreadyThere("IMG_0003.JPG"),
                                   Copied("-> 2013/20130504", "IMG_0004.JPG")}));
    EXPECT_EQ(job.failureCount, 0);
    std::map<std::string, Snapshot> now = SnapshotOf(job.tree.Path(kDayFolder));
    EXPECT_EQ(now.erase("IMG_0004.JPG"), 1u);
    EXPECT_EQ(now, imported);
    for (std::string_view shot : allShots)
        EXPECT_EQ(job.tree.Exists("src/" + std::string(shot)), bCopy) << shot;
}

std::string JobCaseName(const testing::TestParamInfo<bool>& job) {
    return JobName(job.param);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CardImportedAgain, testing::Values(true, false), JobCaseName);

// A file standing under the target's name, set against the source a block at a time.
struct ContentCase {
    const char* name;
    std::int64_t targetSize;
    // Where the target's one changed byte is, or -1 for none.
    std::int64_t changedAt;
    bool bAlreadyThere;
};

constexpr std::int64_t kPhotoSize = std::int64_t{200} * 1024;

const ContentCase kContentCases[] = {
    {"SameBytes", kPhotoSize, -1, true},
    {"FirstBlockDiffers", kPhotoSize, 0, false},
    {"LastBlockDiffers", kPhotoSize, kPhotoSize - 1, false},
    {"LongerTarget", kPhotoSize + 1, -1, false},
    {"ShorterTarget", kPhotoSize - 1, -1, false},
};

void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class StandingTarget : public testing::TestWithParam<std::tuple<ContentCase, bool, bool>> {};

TEST_P(StandingTarget, OnlyTheSameBytesAreAlreadyThere) {
    const auto& [c, bCopy, bOverwrite] = GetParam();
    Import job;
    job.tree.AddFile("src/D/IMG.JPG", kPhotoSize, kMay4th2013);
    std::string standing = job.tree.Read("src/D/IMG.JPG");
    standing.resize(static_cast<std::size_t>(c.targetSize), 'x');
    if (c.changedAt >= 0)
        standing[static_cast<std::size_t>(c.changedAt)] ^= 1;
    const std::string target = std::string(kDayFolder) + "IMG.JPG";
    job.tree.AddFile(target, standing, kMay4th2013 - 3600);
    const auto modified = std::filesystem::last_write_time(job.tree.Path(target));
    const std::string source = job.tree.Read("src/D/IMG.JPG");

    job.Run({"D/IMG.JPG"}, bCopy, bOverwrite);

    const bool bReplaced = bOverwrite && !c.bAlreadyThere;
    ASSERT_EQ(job.endings.size(), 1u);
    EXPECT_EQ(job.endings[0], c.bAlreadyThere ? AlreadyThere("IMG.JPG")
                              : bOverwrite    ? Copied("-> 2013/20130504", "IMG.JPG")
                                              : Refused(bCopy));
    EXPECT_EQ(job.tree.Read(target), bReplaced ? source : standing);
    if (!bReplaced) {
        EXPECT_EQ(std::filesystem::last_write_time(job.tree.Path(target)), modified);
    }
    EXPECT_EQ(job.tree.Exists("src/D/IMG.JPG"), bCopy || (!c.bAlreadyThere && !bOverwrite));
}

std::string
ContentCaseName(const testing::TestParamInfo<std::tuple<ContentCase, bool, bool>>& job) {
    const bool bOverwrite = std::get<2>(job.param);
    return std::get<0>(job.param).name + JobName(std::get<1>(job.param)) +
           (bOverwrite ? "Overwriting" : "");
}

INSTANTIATE_TEST_SUITE_P(Contents, StandingTarget,
                         testing::Combine(testing::ValuesIn(kContentCases), testing::Bool(),
                                          testing::Bool()),
                         ContentCaseName);

// A photo of the name already taken in the target folder by another photo of the same day (a
// second card, a counter reset), with names of the numbered form taken too.
struct NameCase {
    const char* name;
    std::string_view fileName;
    // What the target folder holds before the job: names and their bytes; the source's bytes
    // are "new photo".
    std::map<std::string, std::string> standing;
    bool bKeepBoth;
    // The name the file ends under, and whether it was there already; empty for refused.
    std::string_view endsAs;
    bool bAlreadyThere;
};

const NameCase kNameCases[] = {
    {"RefusedWithoutKeepBoth", "IMG_0001.JPG", {{"IMG_0001.JPG", "old photo"}}, false, "", false},
    {"KeptUnderTheFirstNumber",
     "IMG_0001.JPG",
     {{"IMG_0001.JPG", "old photo"}},
     true,
     "IMG_0001-1.JPG",
     false},
    {"KeptUnderTheFirstFreeNumber",
     "IMG_0001.JPG",
     {{"IMG_0001.JPG", "old photo"}, {"IMG_0001-1.JPG", "older"}, {"IMG_0001-2.JPG", "oldest"}},
     true,
     "IMG_0001-3.JPG",
     false},
    {"NumberGoesBeforeTheLastExtension",
     "clip.tar.MOV",
     {{"clip.tar.MOV", "old photo"}},
     true,
     "clip.tar-1.MOV",
     false},
    {"NameWithoutExtensionEndsInTheNumber",
     "NOTES",
     {{"NOTES", "old photo"}},
     true,
     "NOTES-1",
     false},
    {"IdenticalUnderANumberIsAlreadyThere",
     "IMG_0001.JPG",
     {{"IMG_0001.JPG", "old photo"}, {"IMG_0001-1.JPG", "older"}, {"IMG_0001-2.JPG", "new photo"}},
     true,
     "IMG_0001-2.JPG",
     true},
    {"IdenticalUnderItsNameIsAlreadyThere",
     "IMG_0001.JPG",
     {{"IMG_0001.JPG", "new photo"}},
     true,
     "IMG_0001.JPG",
     true},
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class TakenName : public testing::TestWithParam<std::tuple<NameCase, bool>> {};

TEST_P(TakenName, FileIsRefusedKeptUnderANumberOrAlreadyThere) {
    const auto& [c, bCopy] = GetParam();
    Import job;
    const std::string source = "src/101CANON/" + std::string(c.fileName);
    job.tree.AddFile(source, "new photo", kMay4th2013);
    for (const auto& [name, bytes] : c.standing)
        job.tree.AddFile(std::string(kDayFolder) + name, bytes, kMay4th2013);
    const std::string entry = "101CANON/" + std::string(c.fileName);

    job.Run({entry}, bCopy, false, c.bKeepBoth);

    const bool bRefused = c.endsAs.empty();
    const Ending expected = bRefused          ? Refused(bCopy)
                            : c.bAlreadyThere ? AlreadyThere(c.endsAs)
                            : c.endsAs == c.fileName
                                ? Copied("-> 2013/20130504", c.endsAs)
                                : Copied("-> 2013/20130504 as " + std::string(c.endsAs), c.endsAs);
    EXPECT_EQ(job.endings, std::vector<Ending>{expected});
    EXPECT_EQ(job.failureCount, bRefused ? 1 : 0);
    for (const auto& [name, bytes] : c.standing)
        EXPECT_EQ(job.tree.Read(std::string(kDayFolder) + name), bytes) << name;
    std::size_t expectedCount = c.standing.size();
    if (!bRefused && !c.bAlreadyThere) {
        EXPECT_EQ(job.tree.Read(std::string(kDayFolder) + std::string(c.endsAs)), "new photo");
        ++expectedCount;
    }
    EXPECT_EQ(SnapshotOf(job.tree.Path(kDayFolder)).size(), expectedCount);
    EXPECT_EQ(job.tree.Exists(source), bCopy || bRefused);
}

std::string NameCaseName(const testing::TestParamInfo<std::tuple<NameCase, bool>>& job) {
    return std::get<0>(job.param).name + JobName(std::get<1>(job.param));
}

INSTANTIATE_TEST_SUITE_P(Names, TakenName,
                         testing::Combine(testing::ValuesIn(kNameCases), testing::Bool()),
                         NameCaseName);

// Two photos of one name and day from two folders of one card, in one job.
TEST(KeepBoth, SecondPhotoOfOneNameInOneJobIsKeptBesideTheFirst) {
    for (const bool bCopy : {true, false}) {
        SCOPED_TRACE(JobName(bCopy));
        Import job;
        job.tree.AddFile("src/100CANON/IMG_0001.JPG", "first camera", kMay4th2013);
        job.tree.AddFile("src/101CANON/IMG_0001.JPG", "second camera", kMay4th2013);

        job.Run({"100CANON/IMG_0001.JPG", "101CANON/IMG_0001.JPG"}, bCopy, false, true);

        EXPECT_EQ(job.endings, (std::vector<Ending>{Copied("-> 2013/20130504", "IMG_0001.JPG"),
                                                    Copied("-> 2013/20130504 as IMG_0001-1.JPG",
                                                           "IMG_0001-1.JPG")}));
        EXPECT_EQ(job.tree.Read(std::string(kDayFolder) + "IMG_0001.JPG"), "first camera");
        EXPECT_EQ(job.tree.Read(std::string(kDayFolder) + "IMG_0001-1.JPG"), "second camera");
    }
}

// Another job takes the numbered name while this one copies under it: the publish refuses to
// replace it, and the copy goes under the next number.
TEST(KeepBoth, NameTakenWhileTheCopyIsWrittenIsNeverReplaced) {
    Import job;
    job.tree.AddFile("src/101CANON/IMG_0001.JPG", std::uintmax_t{100} * 1024, kMay4th2013);
    job.tree.AddFile(std::string(kDayFolder) + "IMG_0001.JPG", "old photo", kMay4th2013);
    const std::string numbered = std::string(kDayFolder) + "IMG_0001-1.JPG";
    job.Window().RunAtReport(REPORT_PROGRESS, 1,
                             [&] { job.tree.AddFile(numbered, "other job", kMay4th2013); });

    job.Run({"101CANON/IMG_0001.JPG"}, true, false, true);

    EXPECT_EQ(job.endings,
              std::vector<Ending>{Copied("-> 2013/20130504 as IMG_0001-2.JPG", "IMG_0001-2.JPG")});
    EXPECT_EQ(job.tree.Read(numbered), "other job");
    EXPECT_EQ(job.tree.Read(std::string(kDayFolder) + "IMG_0001-2.JPG"),
              job.tree.Read("src/101CANON/IMG_0001.JPG"));
}

TEST(KeepBoth, EveryNumberTakenFailsWithItsOwnErrorAndWritesNothing) {
    Import job;
    job.tree.AddFile("src/D/IMG.JPG", "new photo", kMay4th2013);
    job.tree.AddFile(std::string(kDayFolder) + "IMG.JPG", "taken", kMay4th2013);
    for (int number = 1; number <= 999; ++number)
        job.tree.AddFile(std::string(kDayFolder) + "IMG-" + std::to_string(number) + ".JPG",
                         "taken", kMay4th2013);

    job.Run({"D/IMG.JPG"}, true, false, true);

    const Ending noFreeName{REPORT_FAILED,
                            "Copy Error: (" + std::to_string(platform::kErrorNoFreeName) +
                                ") Every numbered name for the file is taken by another file; it "
                                "was left alone",
                            ""};
    EXPECT_EQ(job.endings, std::vector<Ending>{noFreeName});
    EXPECT_EQ(SnapshotOf(job.tree.Path(kDayFolder)).size(), 1000u);
}

// A move whose target is its source under another name (a hard link) or the same name (the
// output inside the input) leaves the file where it is: it is the only copy.
TEST(AlreadyThere, MoveOntoTheSourceItselfKeepsTheFile) {
    enum class Target { HardLink, SameEntry };
    for (const Target kind : {Target::HardLink, Target::SameEntry}) {
        SCOPED_TRACE(kind == Target::HardLink ? "hard link" : "same entry");
        Import job;
        job.tree.AddFile("src/D/IMG.JPG", "only copy", kMay4th2013);
        std::string target = std::string(kDayFolder) + "IMG.JPG";
        if (kind == Target::HardLink) {
            job.tree.AddFolder(kDayFolder);
            std::filesystem::create_hard_link(job.tree.Path("src/D/IMG.JPG"),
                                              job.tree.Path(target));
        } else {
            // The day's folder is the source's own folder, "src/2013/20130504".
            job.tree.AddFile("src/2013/20130504/IMG.JPG", "only copy", kMay4th2013);
            target = "src/2013/20130504/IMG.JPG";
        }
        const std::string entry = kind == Target::HardLink ? "D/IMG.JPG" : "2013/20130504/IMG.JPG";
        if (kind == Target::SameEntry)
            job.outputFolder = job.tree.U16("src");

        job.Run({entry}, false);

        EXPECT_EQ(job.endings, std::vector<Ending>{AlreadyThere("IMG.JPG")});
        EXPECT_EQ(job.tree.Read(target), "only copy");
        EXPECT_EQ(job.tree.Read("src/" + entry), "only copy");
    }
}

} // namespace
