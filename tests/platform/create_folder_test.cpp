#include "platform/create_folder.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/text_convert.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(CreateFolderTest, CreatesEveryMissingLevel) {
    fixtures::TempTree tree;

    EXPECT_EQ(platform::CreateFolderTree(tree.u16("out/2013/2013-05-04")), 0);

    EXPECT_TRUE(std::filesystem::is_directory(tree.path("out/2013/2013-05-04")));
}

TEST(CreateFolderTest, ExistingFolderIsSuccess) {
    fixtures::TempTree tree;
    tree.addFolder("out/2013");

    EXPECT_EQ(platform::CreateFolderTree(tree.u16("out/2013")), 0);
    EXPECT_EQ(platform::CreateFolderTree(tree.u16("out/2013/")), 0);
}

TEST(CreateFolderTest, FileInTheWayIsAnErrorWithItsText) {
    fixtures::TempTree tree;
    tree.addFile("out/2013", "not a folder", 0);
    struct Case {
        const char* folder;
        int code;
    };
    for (const Case& c : {Case{"out/2013", platform_test::kCodeAlreadyExists},
                          Case{"out/2013/2013-05-04", platform_test::kCodeFileAboveFolder}}) {
        platform::SetLastErrorCode(0);

        EXPECT_EQ(platform::CreateFolderTree(tree.u16(c.folder)), c.code) << c.folder;

        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.folder;
        const std::u16string systemText = platform_test::SystemTextOf(c.code);
        if (!systemText.empty()) {
            EXPECT_EQ(platform::SystemErrorMessage(c.code), systemText);
        }
        EXPECT_FALSE(platform::SystemErrorMessage(c.code).empty());
    }
    EXPECT_EQ(tree.read("out/2013"), "not a folder");
}

TEST(CreateFolderTest, RelativePathIsRefused) {
    const std::u16string relative = u"vellumtide-relative-folder-test/sub";

    EXPECT_EQ(platform::CreateFolderTree(relative), platform_test::kCodeNotFullyQualified);
    EXPECT_EQ(platform::CreateFolderTree(u""), platform_test::kCodeNotFullyQualified);

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeNotFullyQualified);
    EXPECT_FALSE(std::filesystem::exists("vellumtide-relative-folder-test"));
}

TEST(CreateFolderTest, OverlongPathIsRefused) {
    fixtures::TempTree tree;
    const std::u16string overlong = tree.u16("") + u"/" + std::u16string(platform::kMaxPath, u'x');

    EXPECT_EQ(platform::CreateFolderTree(overlong), platform_test::kCodeNameTooLong);
    EXPECT_TRUE(std::filesystem::is_empty(tree.root()));
}

} // namespace
