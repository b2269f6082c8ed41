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

constexpr std::int64_t kMay2013 = 1367668800;

bool Move(const std::u16string& from, const std::u16string& to, ExistingTarget existing,
          ProgressLog* log = nullptr) {
    ProgressLog unused;
    return platform::MoveFileWithProgress(from, to, ProgressLog::Callback,
                                          log != nullptr ? log : &unused, existing);
}

TEST(FileMoveTest, RenameOnOneFileSystemMovesNoDataAndMakesNoProgressCalls) {
    fixtures::TempTree tree;
    tree.addFile("in/a.jpg", 1000, kMay2013);
    tree.addFolder("out");
    ProgressLog log;

    ASSERT_TRUE(Move(tree.u16("in/a.jpg"), tree.u16("out/a.jpg"), ExistingTarget::Fail, &log));

    EXPECT_FALSE(tree.exists("in/a.jpg"));
    EXPECT_EQ(tree.read("out/a.jpg").size(), 1000u);
    EXPECT_EQ(platform_test::ModificationTime(tree.path("out/a.jpg")), kMay2013);
    EXPECT_TRUE(log.calls.empty());
}

TEST(FileMoveTest, ExistingTargetOnOneFileSystemIsRefusedOrReplaced) {
    fixtures::TempTree tree;
    tree.addFile("in/a.jpg", "new", 0);
    tree.addFile("out/a.jpg", "old", 0);

    EXPECT_FALSE(Move(tree.u16("in/a.jpg"), tree.u16("out/a.jpg"), ExistingTarget::Fail));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
    EXPECT_EQ(tree.read("in/a.jpg"), "new");
    EXPECT_EQ(tree.read("out/a.jpg"), "old");

    ASSERT_TRUE(Move(tree.u16("in/a.jpg"), tree.u16("out/a.jpg"), ExistingTarget::Replace));
    EXPECT_FALSE(tree.exists("in/a.jpg"));
    EXPECT_EQ(tree.read("out/a.jpg"), "new");
}

TEST(FileMoveTest, MissingSourceFails) {
    fixtures::TempTree tree;
    tree.addFolder("out");

    EXPECT_FALSE(Move(tree.u16("in/gone.jpg"), tree.u16("out/gone.jpg"), ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFolderMissing);
    EXPECT_TRUE(platform_test::NamesIn(tree.path("out")).empty());
}

// Every path of the tree that is not a folder, relative to its root.
std::set<std::string> FilesUnder(const fixtures::TempTree& tree) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root())) {
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), tree.root()).generic_string());
    }
    return files;
}

// rename() onto another link of the same file succeeds and does nothing.
TEST(FileMoveTest, ReplaceOntoAnotherLinkOfTheSameFileLeavesOneName) {
    struct Case {
        const char* what;
        const char* link;
        const char* target;
        std::set<std::string> namesAfter;
    };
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
        fixtures::TempTree tree;
        tree.addFile("in/a.jpg", "photo", kMay2013);
        tree.addFolder("out");
        std::filesystem::create_hard_link(tree.path("in/a.jpg"), tree.path(c.link));

        ASSERT_TRUE(Move(tree.u16("in/a.jpg"), tree.u16(c.target), ExistingTarget::Replace));

        EXPECT_EQ(FilesUnder(tree), c.namesAfter);
        for (const std::string& name : c.namesAfter)
            EXPECT_EQ(tree.read(name), "photo") << name;
    }
}

TEST(FileMoveTest, RenameOnEveryFileSystemNeverReplaces) {
    platform_test::ForEachFileSystemForm([] {
        fixtures::TempTree tree;
        tree.addFile("in/a.jpg", "new", 0);
        tree.addFile("out/b.jpg", "old", 0);

        EXPECT_FALSE(Move(tree.u16("in/a.jpg"), tree.u16("out/b.jpg"), ExistingTarget::Fail));
        EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
        ASSERT_TRUE(Move(tree.u16("in/a.jpg"), tree.u16("out/a.jpg"), ExistingTarget::Fail));

        EXPECT_EQ(FilesUnder(tree), (std::set<std::string>{"out/a.jpg", "out/b.jpg"}));
        EXPECT_EQ(tree.read("out/a.jpg"), "new");
        EXPECT_EQ(tree.read("out/b.jpg"), "old");
    });
}

// What a move meets at its source that is not a regular file, made at "in/x.jpg" beside
// "in/a.jpg"; false when it cannot be made here.
struct NotRegularSource {
    const char* name;
    bool (*make)(const fixtures::TempTree& tree);
    int code;
};

const NotRegularSource kNotRegularSources[] = {
    {"RelativeLink",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink("a.jpg", tree.path("in/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"LinkToTheFileAtTheTarget",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink(tree.path("out/x.jpg"), tree.path("in/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"Folder",
     [](const fixtures::TempTree& tree) {
         tree.addFile("in/x.jpg/inside.jpg", "inside", 0);
         return true;
     },
     platform_test::kCodeIsAFolder},
    {"Pipe",
     [](const fixtures::TempTree& tree) { return platform_test::MakePipe(tree.path("in/x.jpg")); },
     platform::kErrorNotARegularFile}};

void PrintTo(const NotRegularSource& c, std::ostream* out) {
    *out << c.name;
}

class FileMoveNotRegularSource : public testing::TestWithParam<NotRegularSource> {};

// A rename would move the link itself (dangling where it lands, or made a link to itself over
// the very file it named), or a whole folder: the move fails and nothing changes.
TEST_P(FileMoveNotRegularSource, IsRefusedAndStays) {
    fixtures::TempTree tree;
    tree.addFile("in/a.jpg", "beside", kMay2013);
    tree.addFile("out/x.jpg", "photo", kMay2013);
    if (!GetParam().make(tree))
        GTEST_SKIP() << "cannot be made here";
    const std::set<std::string> before = FilesUnder(tree);

    for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
        EXPECT_FALSE(Move(tree.u16("in/x.jpg"), tree.u16("out/x.jpg"), existing));
        EXPECT_EQ(platform::GetLastErrorCode(), GetParam().code);
        EXPECT_FALSE(Move(tree.u16("in/x.jpg"), tree.u16("out/new.jpg"), existing));
        EXPECT_EQ(platform::GetLastErrorCode(), GetParam().code);
    }

    EXPECT_EQ(FilesUnder(tree), before);
    EXPECT_EQ(tree.read("out/x.jpg"), "photo");
    EXPECT_EQ(tree.read("in/a.jpg"), "beside");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileMoveNotRegularSource, testing::ValuesIn(kNotRegularSources),
                         [](const testing::TestParamInfo<NotRegularSource>& tested) {
                             return std::string(tested.param.name);
                         });

class CrossFileSystemMoveTest : public testing::Test {
protected:
    void SetUp() override {
        if (!other.available())
            GTEST_SKIP() << "no second file system (/dev/shm) to move across";
    }

    fixtures::TempTree tree;
    platform_test::OtherFileSystemFolder other{tree.root()};
};

TEST_F(CrossFileSystemMoveTest, SourceGoesOnlyAfterTheTargetIsComplete) {
    const std::uintmax_t size = (2u << 20) + 5;
    tree.addFile("in/big.mov", size, kMay2013);
    platform_test::SetPermissionBits(tree.path("in/big.mov"), 0604);
    const std::string content = tree.read("in/big.mov");
    ProgressLog log;
    log.onCall = [&] {
        EXPECT_TRUE(tree.exists("in/big.mov"));
        EXPECT_FALSE(std::filesystem::exists(other.root() / "big.mov"));
    };

    ASSERT_TRUE(Move(tree.u16("in/big.mov"), other.u16("big.mov"), ExistingTarget::Fail, &log));

    EXPECT_FALSE(tree.exists("in/big.mov"));
    EXPECT_EQ(platform_test::ReadFile(other.root() / "big.mov"), content);
    EXPECT_EQ(platform_test::ModificationTime(other.root() / "big.mov"), kMay2013);
    if (platform_test::PermissionBitsAreKept()) {
        EXPECT_EQ(platform_test::PermissionBits(other.root() / "big.mov"), 0604u);
    }
    ASSERT_GE(log.calls.size(), 3u);
    EXPECT_EQ(log.calls.back(), std::make_pair(std::int64_t(size), std::int64_t(size)));
}

TEST_F(CrossFileSystemMoveTest, CancelKeepsTheSourceAndLeavesNoTarget) {
    tree.addFile("in/big.mov", 3u << 20, 0);
    const std::string content = tree.read("in/big.mov");
    ProgressLog log;
    log.cancelAtCall = 2;

    EXPECT_FALSE(Move(tree.u16("in/big.mov"), other.u16("big.mov"), ExistingTarget::Replace, &log));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorCancelled);
    EXPECT_EQ(tree.read("in/big.mov"), content);
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

TEST_F(CrossFileSystemMoveTest, ExistingTargetIsRefusedOrReplaced) {
    tree.addFile("in/a.jpg", "new", 0);
    platform_test::WriteFile(other.root() / "a.jpg", "old");

    EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeAlreadyExists);
    EXPECT_EQ(tree.read("in/a.jpg"), "new");
    EXPECT_EQ(platform_test::ReadFile(other.root() / "a.jpg"), "old");

    ASSERT_TRUE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Replace));
    EXPECT_FALSE(tree.exists("in/a.jpg"));
    EXPECT_EQ(platform_test::ReadFile(other.root() / "a.jpg"), "new");
    EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.jpg"});
}

// Found before anything is copied, so that nothing is written where the source must stay.
TEST_F(CrossFileSystemMoveTest, SourceThatCannotBeDeletedIsNotCopied) {
    using platform_test::InodeFlagKind;
    const std::pair<const char*, InodeFlagKind> cases[] = {
        {"in", InodeFlagKind::Immutable},
        {"in", InodeFlagKind::AppendOnly},
        {"in/a.jpg", InodeFlagKind::Immutable},
        {"in/a.jpg", InodeFlagKind::AppendOnly},
    };
    for (const auto& [locked, kind] : cases) {
        SCOPED_TRACE(locked);
        tree.addFile("in/a.jpg", "keep", 0);
        const platform_test::InodeFlag flag(tree.path(locked), kind);
        if (!flag.isSet())
            GTEST_SKIP() << "cannot set inode flags here";
        ProgressLog log;
        log.onCall = [] { ADD_FAILURE() << "copying although the source cannot be deleted"; };

        EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail, &log));

        EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeDeletionRefused);
        EXPECT_EQ(tree.read("in/a.jpg"), "keep");
        EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
    }
}

// In a sticky folder (like /tmp) only the file's owner or the folder's may delete the file.
TEST_F(CrossFileSystemMoveTest, SourceInAStickyFolderOfAnotherUserIsNotCopied) {
    if (!platform_test::IsSuperUser())
        GTEST_SKIP() << "only root can give the file and the mover users of their own";
    constexpr unsigned kOwner = 12345;
    constexpr unsigned kMover = 12346;
    tree.addFile("in/a.jpg", "keep", 0);
    platform_test::SetPermissionBits(tree.root(), 0755);
    platform_test::SetPermissionBits(tree.path("in"), 01777);
    platform_test::SetOwner(tree.path("in/a.jpg"), kOwner);
    platform_test::SetPermissionBits(other.root(), 0777);

    enum Outcome { kRefusedUncopied, kMoved, kCopiedFirst, kOtherError };
    const int outcome = platform_test::ExitStatusAsUser(kMover, [&] {
        bool copied = false;
        ProgressLog log;
        log.onCall = [&] { copied = true; };
        const bool moved =
            Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail, &log);
        return moved                                   ? kMoved
               : copied                                ? kCopiedFirst
               : platform::GetLastErrorCode() == EPERM ? kRefusedUncopied
                                                       : kOtherError;
    });

    EXPECT_EQ(outcome, kRefusedUncopied);
    EXPECT_EQ(tree.read("in/a.jpg"), "keep");
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

// Another program deleting the source meanwhile has done the move's last step for it.
TEST_F(CrossFileSystemMoveTest, SourceDeletedDuringTheCopyLeavesTheMoveComplete) {
    for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
        SCOPED_TRACE(existing == ExistingTarget::Fail ? "new target" : "over an old target");
        tree.addFile("in/a.mov", 3u << 20, kMay2013);
        const std::string content = tree.read("in/a.mov");
        std::filesystem::remove(other.root() / "a.mov");
        if (existing == ExistingTarget::Replace)
            platform_test::WriteFile(other.root() / "a.mov", "old");
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() == 2)
                std::filesystem::remove(tree.path("in/a.mov"));
        };

        ASSERT_TRUE(Move(tree.u16("in/a.mov"), other.u16("a.mov"), existing, &log));

        EXPECT_FALSE(tree.exists("in/a.mov"));
        EXPECT_EQ(platform_test::ReadFile(other.root() / "a.mov"), content);
        EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.mov"});
    }
}

// Editors and sync tools save by renaming a new file over the old: the new one was never
// copied, so it stays, and so does the copy of the old one.
TEST_F(CrossFileSystemMoveTest, SourceReplacedDuringTheMoveKeepsBoth) {
    struct Case {
        const char* what;
        std::size_t atCall; // of three, the last after all data is read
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
        tree.addFile("in/a.mov", 3u << 20, kMay2013);
        const std::string content = tree.read("in/a.mov");
        const std::string newer = c.sameSizeAndTime ? std::string(content.size(), 'N') : "newer";
        std::filesystem::remove(other.root() / "a.mov");
        if (c.existing == ExistingTarget::Replace)
            platform_test::WriteFile(other.root() / "a.mov", "old");
        bool replaced = false;
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() != c.atCall)
                return;
            replaced = platform_test::ReplaceByRename(tree.path("in/a.mov"), newer);
            if (c.sameSizeAndTime)
                std::filesystem::last_write_time(
                    tree.path("in/a.mov"), std::filesystem::file_time_type::clock::from_sys(
                                               std::chrono::system_clock::from_time_t(kMay2013)));
        };

        const bool moved = Move(tree.u16("in/a.mov"), other.u16("a.mov"), c.existing, &log);

        if (!replaced)
            GTEST_SKIP() << "the system refuses to rename over a file open for copying";
        EXPECT_FALSE(moved);
        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorSourceReplaced);
        EXPECT_EQ(tree.read("in/a.mov"), newer);
        EXPECT_EQ(platform_test::ReadFile(other.root() / "a.mov"), content);
        EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.mov"});
    }
}

TEST_F(CrossFileSystemMoveTest, SourceChangedWhileReadStaysAndLeavesNoTarget) {
    for (const platform_test::SourceChange& change : platform_test::ChangesThatSpoilACopy()) {
        SCOPED_TRACE(change.what);
        tree.addFile("in/a.mov", 3u << 20, kMay2013);
        ProgressLog log;
        log.onCall = [&] {
            if (log.calls.size() == 1)
                change.apply(tree.path("in/a.mov"));
        };

        EXPECT_FALSE(Move(tree.u16("in/a.mov"), other.u16("a.mov"), ExistingTarget::Fail, &log));

        EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorSourceChanged);
        EXPECT_TRUE(tree.exists("in/a.mov"));
        EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
    }
}

TEST_F(CrossFileSystemMoveTest, ReplacesAnOldTargetOnEveryFileSystem) {
    platform_test::ForEachFileSystemForm([&] {
        tree.addFile("in/a.jpg", 100'000, kMay2013);
        const std::string content = tree.read("in/a.jpg");
        platform_test::WriteFile(other.root() / "a.jpg", "old");

        ASSERT_TRUE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Replace));

        EXPECT_FALSE(tree.exists("in/a.jpg"));
        EXPECT_EQ(platform_test::ReadFile(other.root() / "a.jpg"), content);
        EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.jpg"});
    });
}

// The folder is locked after the checks made before copying, so the delete itself fails once
// the copy is in place: the copy stays beside the source, over an old target as well.
TEST_F(CrossFileSystemMoveTest, SourceDeleteFailingLateKeepsTheCopyAndTheSource) {
    platform_test::ForEachFileSystemForm([&] {
        for (const ExistingTarget existing : {ExistingTarget::Fail, ExistingTarget::Replace}) {
            SCOPED_TRACE(existing == ExistingTarget::Fail ? "new target" : "over an old target");
            tree.addFile("in/a.mov", 2u << 20, kMay2013);
            const std::string content = tree.read("in/a.mov");
            std::filesystem::remove(other.root() / "a.mov");
            if (existing == ExistingTarget::Replace)
                platform_test::WriteFile(other.root() / "a.mov", "old");
            std::optional<platform_test::ImmutableFlag> folderLock;
            ProgressLog log;
            log.onCall = [&] {
                if (!folderLock)
                    folderLock.emplace(tree.path("in"));
            };

            const bool moved = Move(tree.u16("in/a.mov"), other.u16("a.mov"), existing, &log);
            const bool locked = folderLock->isSet();
            folderLock.reset();
            if (!locked)
                GTEST_SKIP() << "cannot set the immutable flag here";

            EXPECT_FALSE(moved);
            EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeDeletionRefused);
            EXPECT_EQ(tree.read("in/a.mov"), content);
            EXPECT_EQ(platform_test::ReadFile(other.root() / "a.mov"), content);
            EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.mov"});
        }
    });
}

TEST_F(CrossFileSystemMoveTest, ErrorAtCloseKeepsTheSourceAndLeavesNoNewTarget) {
    if (!platform_test::CloseErrorsCanBeSimulated())
        GTEST_SKIP() << "the close that reports a late write error is a POSIX call";
    platform_test::ForEachFileSystemForm([&] {
        tree.addFile("in/a.jpg", 100'000, kMay2013);
        const std::string content = tree.read("in/a.jpg");
        platform_test::WriteFile(other.root() / "kept.jpg", "old");
        const platform_test::SimulatedCloseError closeFails(EIO);

        EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);
        EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("kept.jpg"), ExistingTarget::Replace));
        EXPECT_EQ(platform::GetLastErrorCode(), EIO);

        EXPECT_EQ(tree.read("in/a.jpg"), content);
        EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"kept.jpg"});
        EXPECT_EQ(platform_test::ReadFile(other.root() / "kept.jpg"), "old");
    });
}

// Across file systems the copy would follow the link, and the link would stay.
TEST_F(CrossFileSystemMoveTest, ALinkIsRefusedRatherThanCopied) {
    tree.addFile("in/a.jpg", "photo", kMay2013);
    if (!platform_test::MakeSymbolicLink("a.jpg", tree.path("in/link.jpg")))
        GTEST_SKIP() << "no symbolic links here";

    EXPECT_FALSE(Move(tree.u16("in/link.jpg"), other.u16("link.jpg"), ExistingTarget::Replace));

    EXPECT_EQ(platform::GetLastErrorCode(), platform::kErrorNotARegularFile);
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("in/link.jpg")));
    EXPECT_EQ(tree.read("in/a.jpg"), "photo");
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

TEST_F(CrossFileSystemMoveTest, FolderIsRefused) {
    tree.addFolder("in/folder");

    EXPECT_FALSE(Move(tree.u16("in/folder"), other.u16("folder"), ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeIsAFolder);
    EXPECT_TRUE(tree.exists("in/folder"));
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

} // namespace
