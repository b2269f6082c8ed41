#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(platform::GetLastErrorCode(), EEXIST);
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

    EXPECT_EQ(platform::GetLastErrorCode(), ENOENT);
    EXPECT_TRUE(platform_test::NamesIn(tree.path("out")).empty());
}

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
    chmod(tree.path("in/big.mov").c_str(), 0604);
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
    EXPECT_EQ(platform_test::PermissionBits(other.root() / "big.mov"), 0604u);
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
    EXPECT_EQ(platform::GetLastErrorCode(), EEXIST);
    EXPECT_EQ(tree.read("in/a.jpg"), "new");
    EXPECT_EQ(platform_test::ReadFile(other.root() / "a.jpg"), "old");

    ASSERT_TRUE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Replace));
    EXPECT_FALSE(tree.exists("in/a.jpg"));
    EXPECT_EQ(platform_test::ReadFile(other.root() / "a.jpg"), "new");
    EXPECT_EQ(platform_test::NamesIn(other.root()), std::set<std::string>{"a.jpg"});
}

TEST_F(CrossFileSystemMoveTest, SourceThatCannotBeDeletedIsNotCopied) {
    tree.addFile("in/a.jpg", "keep", 0);
    const platform_test::ImmutableFlag locked(tree.path("in"));
    if (!locked.isSet())
        GTEST_SKIP() << "cannot set the immutable flag here";

    ProgressLog log;
    log.onCall = [] { ADD_FAILURE() << "copying although the source cannot be deleted"; };

    EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail, &log));

    EXPECT_EQ(platform::GetLastErrorCode(), EPERM);
    EXPECT_EQ(tree.read("in/a.jpg"), "keep");
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

TEST_F(CrossFileSystemMoveTest, SourceThatRefusesDeletionTakesTheCopyBack) {
    // The folder allows deleting, the file itself does not: found only after the copy.
    tree.addFile("in/a.jpg", "keep", 0);
    const platform_test::ImmutableFlag locked(tree.path("in/a.jpg"));
    if (!locked.isSet())
        GTEST_SKIP() << "cannot set the immutable flag here";

    EXPECT_FALSE(Move(tree.u16("in/a.jpg"), other.u16("a.jpg"), ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), EPERM);
    EXPECT_EQ(tree.read("in/a.jpg"), "keep");
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

TEST_F(CrossFileSystemMoveTest, FolderIsRefused) {
    tree.addFolder("in/folder");

    EXPECT_FALSE(Move(tree.u16("in/folder"), other.u16("folder"), ExistingTarget::Fail));

    EXPECT_EQ(platform::GetLastErrorCode(), EISDIR);
    EXPECT_TRUE(tree.exists("in/folder"));
    EXPECT_TRUE(platform_test::NamesIn(other.root()).empty());
}

} // namespace
