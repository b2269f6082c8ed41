#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(FileStatusTest, ExistsForAnythingStandingThereAndIsAFolderForAFolder) {
    fixtures::TempTree tree;
    tree.addFile("a.jpg", 1, 0);
    tree.addFolder("folder");
    // Windows lets only some users make links.
    const bool linked = platform_test::MakeSymbolicLink("nowhere", tree.path("dangling"));
    const bool folderLinked = platform_test::MakeSymbolicLink("folder", tree.path("folderLink"));

    EXPECT_TRUE(platform::PathExists(tree.u16("a.jpg")));
    EXPECT_TRUE(platform::PathExists(tree.u16("folder")));
    EXPECT_EQ(platform::PathExists(tree.u16("dangling")), linked);
    EXPECT_FALSE(platform::PathExists(tree.u16("missing")));
    EXPECT_FALSE(platform::PathExists(tree.u16("a.jpg/inside")));

    // A link to a folder is a folder; a dangling one is not.
    EXPECT_TRUE(platform::IsFolder(tree.u16("folder")));
    EXPECT_TRUE(platform::IsFolder(tree.u16("folder") + u"/"));
    EXPECT_EQ(platform::IsFolder(tree.u16("folderLink")), folderLinked);
    EXPECT_FALSE(platform::IsFolder(tree.u16("dangling")));
    EXPECT_FALSE(platform::IsFolder(tree.u16("a.jpg")));
    EXPECT_FALSE(platform::IsFolder(tree.u16("missing")));
    EXPECT_FALSE(platform::IsFolder(u""));
}

// A folder path may end in a separator (a catalogue rule ending in a backslash gives one); the
// name it stands for is the same, whatever stands there.
TEST(FileStatusTest, TrailingSeparatorNamesTheSameThing) {
    fixtures::TempTree tree;
    tree.addFile("a.jpg", 1, 0);
    tree.addFolder("folder");
    const bool linked = platform_test::MakeSymbolicLink("folder", tree.path("link"));
    platform::FileIdentity plain, separated;

    for (const char* name : {"a.jpg", "folder", "link"}) {
        SCOPED_TRACE(name);
        if (!linked && std::string_view(name) == "link")
            continue;
        const std::u16string path = tree.u16(name);
        EXPECT_TRUE(platform::PathExists(path + u"/"));
        EXPECT_TRUE(platform::PathExists(path + u"//"));
        ASSERT_TRUE(platform::GetFileIdentity(path, plain));
        ASSERT_TRUE(platform::GetFileIdentity(path + u"/", separated));
        EXPECT_EQ(separated, plain);
    }
    EXPECT_FALSE(platform::PathExists(tree.u16("missing") + u"/"));
    EXPECT_TRUE(platform::PathExists(u"/"));
}

TEST(FileStatusTest, ModificationTimeInSecondsSince1970) {
    fixtures::TempTree tree;
    const std::int64_t may2013 = fixtures::LocalTime(2013, 5, 4, 10, 30);
    tree.addFile("a.jpg", 1, may2013);
    std::int64_t seconds = -1;

    ASSERT_TRUE(platform::GetModificationTime(tree.u16("a.jpg"), seconds));
    EXPECT_EQ(seconds, may2013);

    EXPECT_FALSE(platform::GetModificationTime(tree.u16("missing"), seconds));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileMissing);
    EXPECT_EQ(seconds, may2013);
}

TEST(FileStatusTest, IdentityIsSharedByTheNamesOfOneFileOnly) {
    fixtures::TempTree tree;
    tree.addFile("a.jpg", "same", 0);
    tree.addFile("b.jpg", "same", 0);
    std::filesystem::create_hard_link(tree.path("a.jpg"), tree.path("link.jpg"));
    platform::FileIdentity a, b, linked;

    ASSERT_TRUE(platform::GetFileIdentity(tree.u16("a.jpg"), a));
    ASSERT_TRUE(platform::GetFileIdentity(tree.u16("b.jpg"), b));
    ASSERT_TRUE(platform::GetFileIdentity(tree.u16("link.jpg"), linked));
    EXPECT_EQ(a, linked);
    EXPECT_NE(a, b);

    EXPECT_FALSE(platform::GetFileIdentity(tree.u16("missing"), a));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileMissing);
}

} // namespace
