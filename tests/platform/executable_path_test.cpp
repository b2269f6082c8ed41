// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_path.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"

#include <gtest/gtest.h>

namespace {

#ifdef _WIN32
// Checks that the running program finds its own full path, ending in the expected file name for
// the platform, and that a folder is told apart from things that can't be written into.
constexpr std::u16string_view kProgramName = u"platform_system_test.exe";
#else
constexpr std::u16string_view kProgramName = u"platform_system_test";
#endif

TEST(ExecutablePathTest, IsThisTestProgram) {
    const std::u16string path = platform::ExecutablePath();

    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(platform::IsFullyQualified(path));
    EXPECT_EQ(platform::FinalComponent(path), kProgramName);
    EXPECT_TRUE(platform::PathExists(path));
}

TEST(ExecutablePathTest, WritableFolder) {
    fixtures::TempTree tree;
    tree.AddFile("file.txt", 1, 0);

    // Only the existing folder qualifies: a plain file and a missing path both give false.
    EXPECT_TRUE(platform::IsFolderWritable(tree.U16("")));
    EXPECT_FALSE(platform::IsFolderWritable(tree.U16("file.txt")));
    EXPECT_FALSE(platform::IsFolderWritable(tree.U16("missing")));
}

} // namespace
