#include "platform/last_error.h"
#include "platform/whole_file.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(WholeFileTest, ReadsEveryByte) {
    fixtures::TempTree tree;
    const std::string content("[LastUsed]\r\nFirstFile=\0x\n", 24);
    tree.addFile("Vellumtide.ini", content, 0);
    std::string bytes = "replaced";

    ASSERT_TRUE(platform::ReadWholeFile(tree.u16("Vellumtide.ini"), bytes));

    EXPECT_EQ(bytes, content);
}

TEST(WholeFileTest, MissingFileOrFolderIsNotRead) {
    fixtures::TempTree tree;
    std::string bytes = "kept";

    EXPECT_FALSE(platform::ReadWholeFile(tree.u16("missing.ini"), bytes));
    EXPECT_EQ(platform::GetLastErrorCode(), ENOENT);
    EXPECT_FALSE(platform::ReadWholeFile(tree.u16(""), bytes));
    EXPECT_EQ(platform::GetLastErrorCode(), EISDIR);
    EXPECT_EQ(bytes, "kept");
}

TEST(WholeFileTest, ReplacesContentKeepingModeAndLeavingNoTemporary) {
    fixtures::TempTree tree;
    tree.addFile("Vellumtide.ini", "old", 0);
    chmod(tree.path("Vellumtide.ini").c_str(), 0640);

    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("Vellumtide.ini"), "new content"));
    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("created.ini"), ""));

    EXPECT_EQ(tree.read("Vellumtide.ini"), "new content");
    EXPECT_EQ(platform_test::PermissionBits(tree.path("Vellumtide.ini")), 0640u);
    EXPECT_TRUE(tree.exists("created.ini"));
    EXPECT_EQ(platform_test::NamesIn(tree.root()),
              (std::set<std::string>{"Vellumtide.ini", "created.ini"}));
}

TEST(WholeFileTest, FailedReplaceKeepsTheOldAndRemovesTheTemporary) {
    fixtures::TempTree tree;
    tree.addFile("settings/keep.txt", "inside", 0);

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("settings"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), EISDIR);
    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("missing/a.ini"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), ENOENT);

    EXPECT_EQ(tree.read("settings/keep.txt"), "inside");
    EXPECT_EQ(platform_test::NamesIn(tree.root()), std::set<std::string>{"settings"});
}

} // namespace
