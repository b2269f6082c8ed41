#include "platform/executable_path.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecutablePathTest, IsThisTestProgram) {
    const std::u16string path = platform::ExecutablePath();

    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), u'/');
    EXPECT_EQ(platform::FinalComponent(path), u"platform_system_test");
    EXPECT_TRUE(platform::PathExists(path));
}

TEST(ExecutablePathTest, WritableFolder) {
    fixtures::TempTree tree;
    tree.addFile("file.txt", 1, 0);

    EXPECT_TRUE(platform::IsFolderWritable(tree.u16("")));
    EXPECT_FALSE(platform::IsFolderWritable(tree.u16("file.txt")));
    EXPECT_FALSE(platform::IsFolderWritable(tree.u16("missing")));
}

} // namespace
