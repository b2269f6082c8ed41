// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using platform::ExistingTarget;
using platform_test::ProgressLog;

// Exercises moving a file, first within one file system, where it is a rename, and then across
// two, where it is a copy followed by deleting the source. The tests in the second group use a
// fixture that supplies a folder on another file system and skips them if there is none. What
// matters throughout is the order of steps: the source may go only once the target is complete,
// and a failure has to leave a known state. As a hook inside the copy, the progress callback lets
// tests change, delete or lock the source at a chosen call.
constexpr std::int64_t kMay2013 = 1367668800;

// Takes full paths rather than names within one tree, because source and target may lie in
// different roots. Without a log the calls go to a local one that nobody reads.
bool Move(const std::u16string& from, const std::u16string& to, ExistingTarget existing,
          ProgressLog* log = nullptr) {
    ProgressLog unused;
    return platform::MoveFileWithProgress(from, to, ProgressLog::Callback,
                                          log != nullptr ? log : &unused, existing);
}

// The empty log is what tells a rename from a copy: a copy reports progress at least once, even
// for an empty file.
TEST(FileMoveTest, RenameOnOneFileSystemMovesNoDataAndMakesNoProgressCalls) {
    fixtures::TempTree tree;
    tree.AddFile("in/a.jpg", 1000, kMay2013);
    tree.AddFolder("out");
    ProgressLog log;

    ASSERT_TRUE(Move(tree.U16("in/a.jpg"), tree.U16("out/a.jpg"), ExistingTarget::Fail, &log));

    EXPECT_FALSE(tree.Exists("in/a.jpg"));
    EXPECT_EQ(tree.Read("out/a.jpg").size(), 1000u);
    EXPECT_EQ(platform_test::ModificationTime(tree.Path("out/a.jpg")), kMay2013);
    EXPECT_TRUE(log.calls.empty());
}

TEST(FileMoveTest, ExistingTargetOnOneFileSystemIsRefusedOrReplaced) {
    fixtures::TempTree tree;
    tree.AddFile("in/a.jpg", "new", 0);
    tree.AddFile("out/a.jpg", "old", 0);

    EXPECT_FALSE(Move(tree.U16("in/a.jpg"), tree.U16("out/a.jpg"), ExistingTarget::Fail));
    // A move onto an existing file is checked against kCodeAlreadyExists, a different constant
    // from the kCodeFileExists expected of a copy.
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
    EXPECT_EQ(tree.Read("in/a.jpg"), "new");
    EXPECT_EQ(tree.Read("out/a.jpg"), "old");

    ASSERT_TRUE(Move(tree.U16("in/a.jpg"), tree.U16("out/a.jpg"), ExistingTarget::Replace));
    EXPECT_FALSE(tree.Exists("in/a.jpg"));
    EXPECT_EQ(tree.Read("out/a.jpg"), "new");
}

TEST(FileMoveTest, MissingSourceFails) {
    fixtures::TempTree tree;
    tree.AddFolder("out");

    EXPECT_FALSE(Move(tree.U16("in/gone.jpg"), tree.U16("out/gone.jpg"), ExistingTarget::Fail));

    // The folder "in" was never made, so what is missing is the folder and not just the file, and
    // the code says so.
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFolderMissing);
    EXPECT_TRUE(platform_test::NamesIn(tree.Path("out")).empty());
}

// Every path of the tree that is not a folder, relative to its root.
std::set<std::string> FilesUnder(const fixtures::TempTree& tree) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root())) {
        // Folders are left out, so an emptied "in" or "out" doesn't have to appear in the expected
        // sets.
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), tree.Root()).generic_string());
    }
    return files;
}

// rename() onto another link of the same file succeeds and does nothing.
TEST(FileMoveTest, ReplaceOntoAnotherLinkOfTheSameFileLeavesOneName) {
    // The link is a second hard link to in/a.jpg, made before the move; the target is where
    // in/a.jpg is then moved to.
    struct Case {
        const char* what;
        const char* link;
        const char* target;
        std::set<std::string> namesAfter;
    };
    // In the first two cases the target is the other link, so two names must become one:
    // {in/a.jpg, out/a.jpg} ends as {out/a.jpg}. In the last two the target is the source entry
    // itself, and deleting the source would lose that name, so both names have to stay.
    const Case cases[] = {
        {"a link in another folder", "out/a.jpg", "out/a.jpg", {"out/a.jpg"}},
        {"a link beside it", "in/b.jpg", "in/b.jpg", {"in/b.jpg"}},
        {"the very path", "out/other.jpg", "in/a.jpg", {"in/a.jpg", "out/other.jpg"}},
        {"the very entry, through another spelling of its folder",
         "out/other.jpg",
         "in/./a.jpg",
         {"in/a.jpg", "out/other.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, since names left by one would upset the exact set expected of
        // the next.
        fixtures::TempTree tree;
        tree.AddFile("in/a.jpg", "photo", kMay2013);
        tree.AddFolder("out");
        std::filesystem::create_hard_link(tree.Path("in/a.jpg"), tree.Path(c.link));

        ASSERT_TRUE(Move(tree.U16("in/a.jpg"), tree.U16(c.target), ExistingTarget::Replace));

        EXPECT_EQ(FilesUnder(tree), c.namesAfter);
        for (const std::string& name : c.namesAfter)
            EXPECT_EQ(tree.Read(name), "photo") << name;
    }
}

TEST(FileMoveTest, RenameOnEveryFileSystemNeverReplaces) {
    // The tree is built inside the lambda, so every form of file system starts from the same two
    // files.
    platform_test::ForEachFileSystemForm([] {
        fixtures::TempTree tree;
        tree.AddFile("in/a.jpg", "new", 0);
        tree.AddFile("out/b.jpg", "old", 0);

        EXPECT_FALSE(Move(tree.U16("in/a.jpg"), tree.U16("out/b.jpg"), ExistingTarget::Fail));
        EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
        // Uses the source that the refused move had to leave alone, and shows that a free name
        // still works on the same file system.
        ASSERT_TRUE(Move(tree.U16("in/a.jpg"), tree.U16("out/a.jpg"), ExistingTarget::Fail));

        EXPECT_EQ(FilesUnder(tree), (std::set<std::string>{"out/a.jpg", "out/b.jpg"}));
        EXPECT_EQ(tree.Read("out/a.jpg"), "new");
        EXPECT_EQ(tree.Read("out/b.jpg"), "old");
    });
}

// What a move meets at its source that is not a regular file, made at "in/x.jpg" beside
// "in/a.jpg"; false when it cannot be made here.
struct NotRegularSource {
    const char* name;
    bool (*make)(const fixtures::TempTree& tree);
    // The error expected for this kind of source, the same whether the target exists or not.
    int code;
};

const NotRegularSource kNotRegularSources[] = {
    {"RelativeLink",
     [](const fixtures::TempTree& tree) {
         // The link's text is relative, so it works only beside a.jpg; moved to "out" it would
         // point to nothing.
         return platform_test::MakeSymbolicLink("a.jpg", tree.Path("in/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"LinkToTheFileAtTheTarget",
     [](const fixtures::TempTree& tree) {
         // Points at the very file that the move would replace.
         return platform_test::MakeSymbolicLink(tree.Path("out/x.jpg"), tree.Path("in/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"Folder",
     [](const fixtures::TempTree& tree) {
         // The folder is called x.jpg like the other sources. FilesUnder() doesn't list folders,
         // so the file inside makes this one visible in the comparison before and after.
         tree.AddFile("in/x.jpg/inside.jpg", "inside", 0);
         return true;
     },
     platform_test::kCodeIsAFolder},
    {"Pipe",
     [](const fixtures::TempTree& tree) { return platform_test::MakePipe(tree.Path("in/x.jpg")); },
     platform::kErrorNotARegularFile}};

void PrintTo(const NotRegularSource& c, std::ostream* out) {
    *out << c.name;
}

class FileMoveNotRegularSource : public testing::TestWithParam<NotRegularSource> {};

// A rename would move the link itself (dangling where it lands, or made a link to itself over
// the very file it named), or a whole folder: the move fails and nothing changes.
TEST_P(FileMoveNotRegularSource, IsRefusedAndStays) {
    fixtures::TempTree tree;
    tree.AddFile("in/a.jpg", "beside", kMay2013);
    tree.AddFile("out/x.jpg", "photo", kMay2013);
    if (!GetParam().make(tree))
        GTEST_SKIP() << "cannot be made here";
    // Taken after the special source is made, so that it is part of what must stay.
    const std::set<std::string> before = FilesUnder(tree);

    // Four attempts in all, both modes against the existing x.jpg and the free name new.jpg. They
    // share one tree, so every refusal must leave the source in place for the next.
    for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
        EXPECT_FALSE(Move(tree.U16("in/x.jpg"), tree.U16("out/x.jpg"), existing));
        EXPECT_EQ(platform::GetLastErrorCode(), GetParam().code);
        EXPECT_FALSE(Move(tree.U16("in/x.jpg"), tree.U16("out/new.jpg"), existing));
        EXPECT_EQ(platform::GetLastErrorCode(), GetParam().code);
    }

    EXPECT_EQ(FilesUnder(tree), before);
    EXPECT_EQ(tree.Read("out/x.jpg"), "photo");
    EXPECT_EQ(tree.Read("in/a.jpg"), "beside");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileMoveNotRegularSource, testing::ValuesIn(kNotRegularSources),
                         [](const testing::TestParamInfo<NotRegularSource>& tested) {
                             return std::string(tested.param.name);
                         });

class CrossFileSystemMoveTest : public testing::Test {
protected:
    // Runs after the members are built. A skip here keeps the test body from running at all, so
    // the tests needn't check for the second file system themselves.
    void SetUp() override {
        if (!other.Available())
            GTEST_SKIP() << "no second file system (/dev/shm) to move across";
    }

    fixtures::TempTree tree;
    // Built from the tree's root, so it has to be declared after the tree. That order also makes
    // it go first on destruction.
    platform_test::OtherFileSystemFolder other{tree.Root()};
};

TEST_F(CrossFileSystemMoveTest, SourceGoesOnlyAfterTheTargetIsComplete) {
    // 2,097,152 + 5 = 2,097,157 bytes: two blocks of 1 MiB and a short one, which accounts for the
    // minimum of three calls below.
    const std::uintmax_t size = (2u << 20) + 5;
    tree.AddFile("in/big.mov", size, kMay2013);
    platform_test::SetPermissionBits(tree.Path("in/big.mov"), 0604);
    const std::string content = tree.Read("in/big.mov");
    ProgressLog log;
    // At every report, the last included, the source must still be there and the target's name
    // must not be visible yet. The data is therefore written out of sight and gets its name only
    // when complete.
    log.onCall = [&] {
        EXPECT_TRUE(tree.Exists("in/big.mov"));
        EXPECT_FALSE(std::filesystem::exists(other.Root() / "big.mov"));
    };

    ASSERT_TRUE(Move(tree.U16("in/big.mov"), other.U16("big.mov"), ExistingTarget::Fail, &log));

    EXPECT_FALSE(tree.Exists("in/big.mov"));
    EXPECT_EQ(platform_test::ReadFile(other.Root() / "big.mov"), content);
    EXPECT_EQ(platform_test::ModificationTime(other.Root() / "big.mov"), kMay2013);
    if (platform_test::PermissionBitsAreKept()) {
        EXPECT_EQ(platform_test::PermissionBits(other.Root() / "big.mov"), 0604u);
    }
    ASSERT_GE(log.calls.size(), 3u);
    // The last report has to be the full size out of the full size, including the 5 bytes of the
    // short block.
    EXPECT_EQ(log.calls.back(), std::make_pair(std::int64_t(size), std::int64_t(size)));
}

TEST_F(CrossFileSystemMoveTest, CancelKeepsTheSourceAndLeavesNoTarget) {
    tree.AddFile("in/big.mov", 3u << 20, 0);
    const std::string content = tree.Read("in/big.mov");
    ProgressLog log;
    // The second of three calls, when part of the data has been transferred and the rest has not.
    log.cancelAtCall = 2;

    EXPECT_FALSE(Move(tree.U16("in/big.mov"), other.U16("big.mov"), ExistingTarget::Replace, &log));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorCancelled);
    EXPECT_EQ(tree.Read("in/big.mov"), content);
    EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
}

TEST_F(CrossFileSystemMoveTest, ExistingTargetIsRefusedOrReplaced) {
    tree.AddFile("in/a.jpg", "new", 0);
    platform_test::WriteFile(other.Root() / "a.jpg", "old");

    // The refusal carries the same code as within one file system, so callers needn't know which
    // way the move was done.
    EXPECT_FALSE(Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Fail));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
    EXPECT_EQ(tree.Read("in/a.jpg"), "new");
    EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.jpg"), "old");

    ASSERT_TRUE(Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Replace));
    EXPECT_FALSE(tree.Exists("in/a.jpg"));
    EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.jpg"), "new");
    EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"a.jpg"});
}

// Found before anything is copied, so that nothing is written where the source must stay.
TEST_F(CrossFileSystemMoveTest, SourceThatCannotBeDeletedIsNotCopied) {
    using platform_test::InodeFlagKind;
    // On Linux either flag, on the file or on its folder, prevents the file from being deleted.
    // The permission bits alone would not show it.
    const std::pair<const char*, InodeFlagKind> cases[] = {
        {"in", InodeFlagKind::Immutable},
        {"in", InodeFlagKind::AppendOnly},
        {"in/a.jpg", InodeFlagKind::Immutable},
        {"in/a.jpg", InodeFlagKind::AppendOnly},
    };
    for (const auto& [locked, kind] : cases) {
        SCOPED_TRACE(locked);
        tree.AddFile("in/a.jpg", "keep", 0);
        // Set after the file is written and lifted at the end of each round; otherwise the next
        // round could not write in/a.jpg again.
        const platform_test::InodeFlag flag(tree.Path(locked), kind);
        if (!flag.IsSet())
            GTEST_SKIP() << "cannot set inode flags here";
        ProgressLog log;
        // A single progress call would mean that copying had begun, so it fails the test at once,
        // even if the move is refused later.
        log.onCall = [] { ADD_FAILURE() << "copying although the source cannot be deleted"; };

        EXPECT_FALSE(Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Fail, &log));

        EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeDeletionRefused);
        EXPECT_EQ(tree.Read("in/a.jpg"), "keep");
        EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
    }
}

// In a sticky folder (like /tmp) only the file's owner or the folder's may delete the file.
TEST_F(CrossFileSystemMoveTest, SourceInAStickyFolderOfAnotherUserIsNotCopied) {
    // The test creates files for one user and moves them as another, which takes root.
    if (!platform_test::IsSuperUser())
        GTEST_SKIP() << "only root can give the file and the mover users of their own";
    constexpr unsigned kOwner = 12345;
    constexpr unsigned kMover = 12346;
    tree.AddFile("in/a.jpg", "keep", 0);
    platform_test::SetPermissionBits(tree.Root(), 0755);
    // Everyone may write to "in", so only the sticky bit stands between the mover and the delete.
    // The folder keeps its owner and the file goes to kOwner, so the mover owns neither.
    platform_test::SetPermissionBits(tree.Path("in"), 01777);
    platform_test::SetOwner(tree.Path("in/a.jpg"), kOwner);
    // Open to everyone, so that a refusal cannot come from the target's side.
    platform_test::SetPermissionBits(other.Root(), 0777);

    enum Outcome { kRefusedUncopied, kMoved, kCopiedFirst, kOtherError };
    const int outcome = platform_test::ExitStatusAsUser(kMover, [&] {
        bool copied = false;
        ProgressLog log;
        log.onCall = [&] { copied = true; };
        const bool moved =
            Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Fail, &log);
        // The order of the questions matters: a refusal that came after copying also ends in
        // EPERM, but must count as kCopiedFirst and not as the expected outcome.
        return moved                                   ? kMoved
               : copied                                ? kCopiedFirst
               : platform::GetLastErrorCode() == EPERM ? kRefusedUncopied
                                                       : kOtherError;
    });

    EXPECT_EQ(outcome, kRefusedUncopied);
    EXPECT_EQ(tree.Read("in/a.jpg"), "keep");
    EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
}

// Another program deleting the source meanwhile has done the move's last step for it.
TEST_F(CrossFileSystemMoveTest, SourceDeletedDuringTheCopyLeavesTheMoveComplete) {
    for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
        SCOPED_TRACE(existing == ExistingTarget::Fail ? "new target" : "over an old target");
        // The previous round moved the source away, so it is made again; the old target is
        // likewise removed and put back only for the replacing round.
        tree.AddFile("in/a.mov", 3u << 20, kMay2013);
        const std::string content = tree.Read("in/a.mov");
        std::filesystem::remove(other.Root() / "a.mov");
        if (existing == ExistingTarget::Replace)
            platform_test::WriteFile(other.Root() / "a.mov", "old");
        ProgressLog log;
        log.onCall = [&] {
            // The second of three calls, with a block still unread. The data stays readable
            // through the open file, so the copy can be completed and the missing source then
            // counts as already deleted.
            if (log.calls.size() == 2)
                std::filesystem::remove(tree.Path("in/a.mov"));
        };

        ASSERT_TRUE(Move(tree.U16("in/a.mov"), other.U16("a.mov"), existing, &log));

        EXPECT_FALSE(tree.Exists("in/a.mov"));
        EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.mov"), content);
        EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"a.mov"});
    }
}

// Editors and sync tools save by renaming a new file over the old: the new one was never
// copied, so it stays, and so does the copy of the old one.
TEST_F(CrossFileSystemMoveTest, SourceReplacedDuringTheMoveKeepsBoth) {
    struct Case {
        const char* what;
        std::size_t atCall; // of three, the last after all data is read
        // Makes the new file match the old in size and modification time, so that the move has to
        // tell them apart by something else.
        bool sameSizeAndTime;
        ExistingTarget existing;
    };
    const Case cases[] = {
        {"after the first block", 1, false, ExistingTarget::Fail},
        {"after the last block", 3, false, ExistingTarget::Fail},
        {"by one of the same size and time", 2, true, ExistingTarget::Fail},
        {"while replacing an old target", 2, false, ExistingTarget::Replace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.AddFile("in/a.mov", 3u << 20, kMay2013);
        const std::string content = tree.Read("in/a.mov");
        // For the matching case this is 3,145,728 times 'N', the same length as the old content
        // but different data; otherwise a short text is enough.
        const std::string newer = c.sameSizeAndTime ? std::string(content.size(), 'N') : "newer";
        std::filesystem::remove(other.Root() / "a.mov");
        if (c.existing == ExistingTarget::Replace)
            platform_test::WriteFile(other.Root() / "a.mov", "old");
        bool replaced = false;
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() != c.atCall)
                return;
            replaced = platform_test::ReplaceByRename(tree.Path("in/a.mov"), newer);
            // Set after the rename, because the newly written file has a time of its own. The
            // conversion through system_clock turns the seconds of kMay2013 into the clock that
            // file times use.
            if (c.sameSizeAndTime)
                std::filesystem::last_write_time(
                    tree.Path("in/a.mov"), std::filesystem::file_time_type::clock::from_sys(
                                               std::chrono::system_clock::from_time_t(kMay2013)));
        };

        // The result is kept and judged only after the check that the replacement really took
        // place; without it the move would rightly succeed.
        const bool moved = Move(tree.U16("in/a.mov"), other.U16("a.mov"), c.existing, &log);

        if (!replaced)
            GTEST_SKIP() << "the system refuses to rename over a file open for copying";
        // The move reports failure although the target is complete, so a caller must not take
        // false to mean that nothing was written. The error code is what tells this case apart.
        EXPECT_FALSE(moved);
        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorSourceReplaced);
        EXPECT_EQ(tree.Read("in/a.mov"), newer);
        EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.mov"), content);
        EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"a.mov"});
    }
}

// Unlike a source replaced by rename, one altered while being read can't yield a faithful copy. So
// here the copy is thrown away and only the source stays.
TEST_F(CrossFileSystemMoveTest, SourceChangedWhileReadStaysAndLeavesNoTarget) {
    for (const platform_test::SourceChange& change : platform_test::ChangesThatSpoilACopy()) {
        SCOPED_TRACE(change.what);
        tree.AddFile("in/a.mov", 3u << 20, kMay2013);
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() == 1)
                change.apply(tree.Path("in/a.mov"));
        };

        EXPECT_FALSE(Move(tree.U16("in/a.mov"), other.U16("a.mov"), ExistingTarget::Fail, &log));

        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorSourceChanged);
        EXPECT_TRUE(tree.Exists("in/a.mov"));
        EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
    }
}

TEST_F(CrossFileSystemMoveTest, ReplacesAnOldTargetOnEveryFileSystem) {
    platform_test::ForEachFileSystemForm([&] {
        // Each round writes the source again, since the move before took it away, and puts "old"
        // back over the previous result.
        tree.AddFile("in/a.jpg", 100'000, kMay2013);
        const std::string content = tree.Read("in/a.jpg");
        platform_test::WriteFile(other.Root() / "a.jpg", "old");

        ASSERT_TRUE(Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Replace));

        EXPECT_FALSE(tree.Exists("in/a.jpg"));
        EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.jpg"), content);
        EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"a.jpg"});
    });
}

// The folder is locked after the checks made before copying, so the delete itself fails once
// the copy is in place: the copy stays beside the source, over an old target as well.
TEST_F(CrossFileSystemMoveTest, SourceDeleteFailingLateKeepsTheCopyAndTheSource) {
    platform_test::ForEachFileSystemForm([&] {
        for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
            SCOPED_TRACE(existing == ExistingTarget::Fail ? "new target" : "over an old target");
            tree.AddFile("in/a.mov", 2u << 20, kMay2013);
            const std::string content = tree.Read("in/a.mov");
            std::filesystem::remove(other.Root() / "a.mov");
            if (existing == ExistingTarget::Replace)
                platform_test::WriteFile(other.Root() / "a.mov", "old");
            // Empty until the first progress call, which comes after the checks made before
            // copying. Locking any earlier would have the move refused without a copy, the case
            // tested further up.
            std::optional<platform_test::ImmutableFlag> folderLock;
            ProgressLog log;
            log.onCall = [&] {
                if (!folderLock)
                    folderLock.emplace(tree.Path("in"));
            };

            const bool moved = Move(tree.U16("in/a.mov"), other.U16("a.mov"), existing, &log);
            // Read before the reset, which destroys the flag object. The lock exists at this point
            // because copying 2 MiB makes at least one progress call.
            const bool locked = folderLock->IsSet();
            // Unlocked before any skip or check, so that the next round and the tree's cleanup can
            // change the folder again.
            folderLock.reset();
            if (!locked)
                GTEST_SKIP() << "cannot set the immutable flag here";

            EXPECT_FALSE(moved);
            EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeDeletionRefused);
            EXPECT_EQ(tree.Read("in/a.mov"), content);
            // Both files now hold the same content: the finished copy is not rolled back, not even
            // when it has replaced an old target.
            EXPECT_EQ(platform_test::ReadFile(other.Root() / "a.mov"), content);
            EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"a.mov"});
        }
    });
}

TEST_F(CrossFileSystemMoveTest, ErrorAtCloseKeepsTheSourceAndLeavesNoNewTarget) {
    if (!platform_test::CloseErrorsCanBeSimulated())
        GTEST_SKIP() << "the close that reports a late write error is a POSIX call";
    platform_test::ForEachFileSystemForm([&] {
        tree.AddFile("in/a.jpg", 100'000, kMay2013);
        const std::string content = tree.Read("in/a.jpg");
        platform_test::WriteFile(other.Root() / "kept.jpg", "old");
        // Comes after the three lines that prepare the files, so that only the moves below meet
        // the failing close.
        const platform_test::SimulatedCloseError closeFails(EIO);

        EXPECT_FALSE(Move(tree.U16("in/a.jpg"), other.U16("a.jpg"), ExistingTarget::Fail));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);
        // Runs on the source that the first failure had to keep. A late write error must neither
        // delete it nor cost the old target its content.
        EXPECT_FALSE(Move(tree.U16("in/a.jpg"), other.U16("kept.jpg"), ExistingTarget::Replace));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);

        EXPECT_EQ(tree.Read("in/a.jpg"), content);
        EXPECT_EQ(platform_test::NamesIn(other.Root()), std::set<std::string>{"kept.jpg"});
        EXPECT_EQ(platform_test::ReadFile(other.Root() / "kept.jpg"), "old");
    });
}

// Across file systems the copy would follow the link, and the link would stay.
TEST_F(CrossFileSystemMoveTest, ALinkIsRefusedRatherThanCopied) {
    tree.AddFile("in/a.jpg", "photo", kMay2013);
    if (!platform_test::MakeSymbolicLink("a.jpg", tree.Path("in/link.jpg")))
        GTEST_SKIP() << "no symbolic links here";

    EXPECT_FALSE(Move(tree.U16("in/link.jpg"), other.U16("link.jpg"), ExistingTarget::Replace));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorNotARegularFile);
    // Checks the link itself, not what it points to, so a link replaced by a copy of the photo
    // would fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("in/link.jpg")));
    EXPECT_EQ(tree.Read("in/a.jpg"), "photo");
    EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
}

// A rename could carry a folder along in one step, but a copy of a single file cannot. The refusal
// has to come before anything is made on the other side.
TEST_F(CrossFileSystemMoveTest, FolderIsRefused) {
    tree.AddFolder("in/folder");

    EXPECT_FALSE(Move(tree.U16("in/folder"), other.U16("folder"), ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeIsAFolder);
    EXPECT_TRUE(tree.Exists("in/folder"));
    EXPECT_TRUE(platform_test::NamesIn(other.Root()).empty());
}

} // namespace
