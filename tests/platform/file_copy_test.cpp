// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/stale_temporaries.h"
#include "platform/temp_name.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::ExistingTarget;
using platform_test::ProgressLog;

// Exercises copying a file with progress reports in a temporary tree, mostly from "in" to "out".
// Tests set up source and target, run the copy through the fixture, then check the result, the
// stored error code and the names left in the target folder. The progress callback doubles as a
// hook: through it a test cancels, changes the source or creates a rival target at a chosen moment
// of the copy. Later tests repeat the work under simulated file systems and failing closes, where
// the same promises must hold.
constexpr std::int64_t kMay2013 = 1367668800;

class FileCopyTest : public testing::Test {
protected:
    // Tests that don't care about progress pass no log; a local one then takes the calls, so the
    // callback receives a valid log in both cases. It only has to live until the copy returns.
    bool Copy(std::string_view from, std::string_view to, ExistingTarget existing,
              ProgressLog* log = nullptr) {
        ProgressLog unused;
        ProgressLog& used = log != nullptr ? *log : unused;
        return platform::CopyFileWithProgress(tree.U16(from), tree.U16(to), ProgressLog::Callback,
                                              &used, existing);
    }

    fixtures::TempTree tree;
};

TEST_F(FileCopyTest, CopiesContentTimeAndModeWithProgressPerBlock) {
    // That is 3,145,728 + 17 = 3,145,745 bytes. With blocks of 1 MiB the copy reports three full
    // blocks and one of 17 bytes, hence at least four calls below; smaller blocks would pass too.
    const std::uintmax_t size = (3u << 20) + 17; // several blocks and a short one
    tree.AddFile("in/big.mov", size, kMay2013);
    // Mode bits unlike the usual default for new files, so that a copy which didn't carry them
    // over would be noticed.
    platform_test::SetPermissionBits(tree.Path("in/big.mov"), 0640);
    tree.AddFolder("out");
    ProgressLog log;

    ASSERT_TRUE(Copy("in/big.mov", "out/big.mov", ExistingTarget::Fail, &log));

    EXPECT_EQ(tree.Read("out/big.mov"), tree.Read("in/big.mov"));
    EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/big.mov")), kMay2013);
    if (platform_test::PermissionBitsAreKept()) {
        EXPECT_EQ(platform_test::PermissionBits(tree.Path("out/big.mov")), 0640u);
    }
    ASSERT_GE(log.calls.size(), 4u);
    // Starting from zero, each report has to exceed the one before and the last has to equal the
    // file size. A repeated or missing final report fails the test.
    std::int64_t previous = 0;
    for (const auto& [total, transferred] : log.calls) {
        EXPECT_EQ(total, static_cast<std::int64_t>(size));
        EXPECT_GT(transferred, previous);
        previous = transferred;
    }
    EXPECT_EQ(previous, static_cast<std::int64_t>(size));
    // The target must be the only name in the folder, which also rules out a leftover temporary
    // file.
    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"big.mov"});
}

// With no data there is no block to report, yet the callback still runs exactly once, with {0, 0}.
// The mode and time must be carried over even though nothing is written.
TEST_F(FileCopyTest, EmptyFileReportsOnceWithZeroOfZero) {
    tree.AddFile("in/empty.jpg", 0, kMay2013);
    platform_test::SetPermissionBits(tree.Path("in/empty.jpg"), 0755);
    tree.AddFolder("out");
    ProgressLog log;

    ASSERT_TRUE(Copy("in/empty.jpg", "out/empty.jpg", ExistingTarget::Fail, &log));

    EXPECT_EQ(log.calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}}));
    EXPECT_TRUE(tree.Exists("out/empty.jpg"));
    if (platform_test::PermissionBitsAreKept()) {
        EXPECT_EQ(platform_test::PermissionBits(tree.Path("out/empty.jpg")), 0755u);
    }
    EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/empty.jpg")), kMay2013);
}

// The two calls run in this order because the refused copy must leave "old" in place for the
// replacing copy to overwrite. The files also differ in time, so the final time check shows that
// the source's time came along.
TEST_F(FileCopyTest, ExistingTargetIsRefusedUntouchedOrReplaced) {
    tree.AddFile("in/a.jpg", "new content", kMay2013);
    tree.AddFile("out/a.jpg", "old", 0);

    EXPECT_FALSE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Fail));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileExists);
    EXPECT_EQ(tree.Read("out/a.jpg"), "old");

    ASSERT_TRUE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Replace));
    EXPECT_EQ(tree.Read("out/a.jpg"), "new content");
    EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/a.jpg")), kMay2013);
    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"a.jpg"});
}

// The target is absent when the copy starts and appears while data is being transferred. Checking
// for it only at the start would therefore not be enough: ExistingTarget::Fail has to hold at the
// moment the finished copy gets its name.
TEST_F(FileCopyTest, TargetAppearingDuringTheCopyIsNotOverwritten) {
    tree.AddFile("in/a.jpg", 2u << 20, 0);
    tree.AddFolder("out");
    ProgressLog log;
    log.onCall = [&] {
        // The callback can run more than once for 2 MiB, so the rival file is written only the
        // first time.
        if (!tree.Exists("out/a.jpg"))
            tree.AddFile("out/a.jpg", "written by someone else", 0);
    };

    EXPECT_FALSE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Fail, &log));

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileExists);
    EXPECT_EQ(tree.Read("out/a.jpg"), "written by someone else");
    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"a.jpg"});
}

TEST_F(FileCopyTest, CancelLeavesNothingBehind) {
    tree.AddFile("in/big.mov", 4u << 20, 0);
    tree.AddFile("out/kept.mov", "old", 0);
    // A new target in both modes, and an old one that would be replaced. All three share one tree,
    // so each case also depends on the one before having left only kept.mov behind.
    const std::pair<const char*, ExistingTarget> cases[] = {
        {"out/big.mov", ExistingTarget::Fail},
        {"out/big.mov", ExistingTarget::Replace},
        {"out/kept.mov", ExistingTarget::Replace},
    };
    for (const auto& [target, existing] : cases) {
        ProgressLog log;
        // The source has 4 MiB, so the second call comes in the middle of the data. The cancelled
        // call is itself recorded, and no further one may follow, which gives exactly two.
        log.cancelAtCall = 2;

        EXPECT_FALSE(Copy("in/big.mov", target, existing, &log)) << target;

        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorCancelled) << target;
        EXPECT_EQ(log.calls.size(), 2u);
        EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"kept.mov"});
        EXPECT_EQ(tree.Read("out/kept.mov"), "old");
    }
    EXPECT_EQ(platform::kErrorCancelled, platform_test::kCodeCancelled);
}

// The single call made for an empty file can still cancel it, so that call must come before the
// target is final.
TEST_F(FileCopyTest, CancelOfEmptyFileLeavesNothing) {
    tree.AddFile("in/empty.jpg", 0, 0);
    tree.AddFolder("out");
    ProgressLog log;
    log.cancelAtCall = 1;

    EXPECT_FALSE(Copy("in/empty.jpg", "out/empty.jpg", ExistingTarget::Fail, &log));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorCancelled);
    EXPECT_TRUE(platform_test::NamesIn(tree.Path("out")).empty());
}

TEST_F(FileCopyTest, FailuresCarryTheSystemCode) {
    tree.AddFile("in/a.jpg", "x", 0);
    tree.AddFolder("in/folder");
    // A folder with the name of a photo, which the last case below tries to replace with a file.
    tree.AddFolder("out/a.jpg");
    struct Case {
        const char* source;
        const char* target;
        ExistingTarget existing;
        int code;
    };
    const Case cases[] = {
        {"in/missing.jpg", "out/missing.jpg", ExistingTarget::Fail,
         platform_test::kCodeFileMissing},
        {"in/folder", "out/folder", ExistingTarget::Fail, platform_test::kCodeIsAFolder},
        {"in/a.jpg", "nowhere/a.jpg", ExistingTarget::Replace, platform_test::kCodeFolderMissing},
        // a folder stands there
        {"in/a.jpg", "out/a.jpg", ExistingTarget::Replace, platform_test::kCodeIsAFolder},
    };
    for (const Case& c : cases) {
        // The cases run one after another, so a code left by the previous case could otherwise
        // pass for this one's.
        platform::SetLastErrorCode(0);
        EXPECT_FALSE(Copy(c.source, c.target, c.existing)) << c.source << " -> " << c.target;
        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.source << " -> " << c.target;
    }
    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"a.jpg"});
    EXPECT_TRUE(std::filesystem::is_directory(tree.Path("out/a.jpg")));
    EXPECT_FALSE(tree.Exists("out/folder"));
}

// Opening a named pipe for reading normally waits until someone opens it for writing. Nobody does
// here, so a copy that simply opened its source would hang the test instead of failing it.
TEST_F(FileCopyTest, PipeIsRefusedWithoutBlocking) {
    tree.AddFolder("out");
    if (!platform_test::MakePipe(tree.Path("pipe")))
        GTEST_SKIP() << "no named pipes in this file system";

    EXPECT_FALSE(Copy("pipe", "out/pipe", ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorNotARegularFile);
    EXPECT_TRUE(platform_test::NamesIn(tree.Path("out")).empty());
}

// A link to the very file at the target, or to one beside it, is not followed: the copy fails
// before anything is written, and an old target stays as it was.
TEST_F(FileCopyTest, ALinkIsRefusedRatherThanFollowed) {
    tree.AddFile("in/a.jpg", "beside", kMay2013);
    tree.AddFile("out/b.jpg", "photo", kMay2013);
    // The first link holds the relative text "a.jpg", which resolves within the link's own folder,
    // "in". The second names out/b.jpg by its full path, so copying through it onto out/b.jpg
    // would read and write the same file.
    if (!platform_test::MakeSymbolicLink("a.jpg", tree.Path("in/relative.jpg")) ||
        !platform_test::MakeSymbolicLink(tree.Path("out/b.jpg"), tree.Path("in/b.jpg")))
        GTEST_SKIP() << "no symbolic links here";

    for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
        EXPECT_FALSE(Copy("in/relative.jpg", "out/relative.jpg", existing));
        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorNotARegularFile);
        EXPECT_FALSE(Copy("in/b.jpg", "out/b.jpg", existing));
        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorNotARegularFile);
    }

    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"b.jpg"});
    EXPECT_EQ(tree.Read("out/b.jpg"), "photo");
}

TEST_F(FileCopyTest, SourceChangedWhileReadIsDiscarded) {
    // Each kind of change is tried against a new target and against an old one. The files are
    // written anew every round because the change has just altered the source.
    for (const platform_test::SourceChange& change : platform_test::ChangesThatSpoilACopy()) {
        for (const auto& [target, existing] :
             {std::pair{"out/a.mov", ExistingTarget::Fail},
              std::pair{"out/kept.mov", ExistingTarget::Replace}}) {
            SCOPED_TRACE(std::string(change.what) + " -> " + target);
            tree.AddFile("in/a.mov", 3u << 20, kMay2013); // three blocks, changed after the first
            tree.AddFile("out/kept.mov", "old", 0);
            ProgressLog log;
            // Acts on the first call only, while later blocks are still to be read, so the copy
            // has to notice the change by itself before it finishes.
            log.onCall = [&] {
                if (log.calls.size() == 1)
                    change.apply(tree.Path("in/a.mov"));
            };

            EXPECT_FALSE(Copy("in/a.mov", target, existing, &log));

            EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorSourceChanged);
            EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"kept.mov"});
            EXPECT_EQ(tree.Read("out/kept.mov"), "old");
            EXPECT_TRUE(tree.Exists("in/a.mov"));
        }
    }
}

// Deleting or renaming over a file leaves the data of the file being read intact.
TEST_F(FileCopyTest, SourceDeletedOrRenamedOverWhileReadIsCopiedWhole) {
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"deleted", [&] { return std::filesystem::remove(tree.Path("in/a.mov")); }},
        {"renamed over",
         [&] { return platform_test::ReplaceByRename(tree.Path("in/a.mov"), "a newer version"); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // Named: clang before 16 cannot capture a structured binding in a lambda.
        const std::function<bool()>& changeSource = change;
        tree.AddFile("in/a.mov", 3u << 20, kMay2013);
        // Read before the copy starts, because afterwards the path is gone or holds the newer
        // version.
        const std::string content = tree.Read("in/a.mov");
        // Clears the previous round's copy, which ExistingTarget::Fail would refuse. In the first
        // round there is nothing to remove, and remove() just returns false.
        std::filesystem::remove(tree.Path("out/a.mov"));
        tree.AddFolder("out");
        bool changed = false;
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() == 1)
                changed = changeSource();
        };

        ASSERT_TRUE(Copy("in/a.mov", "out/a.mov", ExistingTarget::Fail, &log));

        // If the change did not take place, the copy was an ordinary one and the checks below
        // would prove nothing.
        if (!changed)
            GTEST_SKIP() << "the system refuses to change a file open for copying so";
        EXPECT_EQ(tree.Read("out/a.mov"), content);
        EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/a.mov")), kMay2013);
        EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"a.mov"});
    }
}

TEST_F(FileCopyTest, ErrorAtCloseLeavesNoTarget) {
    if (!platform_test::CloseErrorsCanBeSimulated())
        GTEST_SKIP() << "the close that reports a late write error is a POSIX call";
    platform_test::ForEachFileSystemForm([&] {
        tree.AddFile("in/a.jpg", 100'000, kMay2013);
        tree.AddFile("out/kept.jpg", "old", 0);
        // Created after the input files, so that writing those is not affected, and destroyed at
        // the end of each round, before the next one writes its files.
        const platform_test::SimulatedCloseError closeFails(EIO);

        EXPECT_FALSE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Fail));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);
        // An error reported as late as the close must still come before the old target is given
        // up: the replacing copy fails and "old" remains.
        EXPECT_FALSE(Copy("in/a.jpg", "out/kept.jpg", ExistingTarget::Replace));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);

        EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"kept.jpg"});
        EXPECT_EQ(tree.Read("out/kept.jpg"), "old");
    });
}

// FAT, exFAT through FUSE and many network mounts take neither renameat2's flags nor hard
// links nor unnamed files: the copy still works there, and still never replaces.
TEST_F(FileCopyTest, LimitedFileSystemGetsACompleteCopyAndKeepsWhatExists) {
    const platform_test::SimulatedFileSystem exFat(platform_test::kAllLimitedCalls);
    tree.AddFile("in/a.jpg", 2u << 20, kMay2013);
    const std::string content = tree.Read("in/a.jpg");
    tree.AddFile("out/kept.jpg", "old", 0);
    ProgressLog log;
    std::set<std::string> temporariesWhileCopying;
    // Overwritten at every call, so the set holds what the last progress report saw, when the copy
    // was still under its temporary name.
    log.onCall = [&] { temporariesWhileCopying = platform_test::TemporariesIn(tree.Path("out")); };

    ASSERT_TRUE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Fail, &log));

    EXPECT_EQ(temporariesWhileCopying.size(), 1u) << "written under a temporary name";
    EXPECT_EQ(tree.Read("out/a.jpg"), content);
    EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/a.jpg")), kMay2013);
    EXPECT_EQ(platform_test::NamesIn(tree.Path("out")),
              (std::set<std::string>{"a.jpg", "kept.jpg"}));

    EXPECT_FALSE(Copy("in/a.jpg", "out/kept.jpg", ExistingTarget::Fail));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileExists);
    EXPECT_EQ(tree.Read("out/kept.jpg"), "old");

    // The same race as on an ordinary file system: the name is free when the copy begins and taken
    // before it ends. The rival file has to survive here too, and the temporary has to go.
    ProgressLog appearing;
    appearing.onCall = [&] {
        if (!tree.Exists("out/late.jpg"))
            tree.AddFile("out/late.jpg", "written by someone else", 0);
    };
    EXPECT_FALSE(Copy("in/a.jpg", "out/late.jpg", ExistingTarget::Fail, &appearing));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileExists);
    EXPECT_EQ(tree.Read("out/late.jpg"), "written by someone else");
    EXPECT_TRUE(platform_test::TemporariesIn(tree.Path("out")).empty());
}

// Another job cleaning the same folder meanwhile takes the stale temporaries, never the one
// being written.
TEST_F(FileCopyTest, TemporaryBeingWrittenOutlivesAnotherJobsCleanup) {
    platform_test::ForEachFileSystemForm([&] {
        tree.AddFile("in/a.jpg", 3u << 20, kMay2013);
        const std::string content = tree.Read("in/a.jpg");
        // Empties the target folder of the previous round, whose a.jpg would otherwise make the
        // copy fail.
        std::filesystem::remove_all(tree.Path("out"));
        const std::string stale = platform::TemporaryName();
        tree.AddFile("out/" + stale, "left by a killed job", 0);
        ProgressLog log;
        // The cleanup runs at every progress call, so it meets the temporary in use as well as the
        // stale one. Taking the wrong one would spoil the copy; sparing the stale one would leave
        // a second name in the folder.
        log.onCall = [&] { platform::RemoveStaleTemporaries(tree.U16("out")); };

        ASSERT_TRUE(Copy("in/a.jpg", "out/a.jpg", ExistingTarget::Fail, &log));

        EXPECT_EQ(tree.Read("out/a.jpg"), content);
        EXPECT_EQ(platform_test::NamesIn(tree.Path("out")), std::set<std::string>{"a.jpg"});
    });
}

} // namespace
