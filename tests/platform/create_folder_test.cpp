// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/create_folder.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/text_convert.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Every file and folder below the root, by its path from there with '/'.
std::set<std::string> EverythingBelow(const std::filesystem::path& root) {
    // Directory iteration has no fixed order, so the paths go into a sorted set that can be
    // compared whole. A tree holding only the file out/2013 gives {"out", "out/2013"}: the folders
    // above a file count as entries too.
    std::set<std::string> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root))
        found.insert(item.path().lexically_relative(root).generic_string());
    return found;
}

struct NewFolderCase {
    const char* name;
    // Made before the call under test; everything else on the way to the folder is left for
    // CreateFolderTree to make.
    std::vector<const char*> existingFolders;
    const char* folder;
};

// gtest finds this overload by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const NewFolderCase& c, std::ostream* out) {
    *out << c.name;
}

class NewFolderTest : public testing::TestWithParam<NewFolderCase> {};

// Each case asks for the same folder twice and expects 0 both times, so an existing folder counts
// as success. For OneDateBelowAYearThatIsThere only 0504 is missing the first time, and nothing
// the second.
TEST_P(NewFolderTest, IsMadeWithWhatIsMissingAboveIt) {
    const NewFolderCase& c = GetParam();
    fixtures::TempTree tree;
    for (const char* existing : c.existingFolders)
        tree.AddFolder(existing);

    EXPECT_EQ(platform::CreateFolderTree(tree.U16(c.folder)), 0);

    EXPECT_TRUE(std::filesystem::is_directory(tree.Path(c.folder)));
    // Made once, it is simply there the next time.
    EXPECT_EQ(platform::CreateFolderTree(tree.U16(c.folder)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CreateFolderTest, NewFolderTest,
    testing::Values(NewFolderCase{"OneDateBelowAYearThatIsThere", {"out/2013"}, "out/2013/0504"},
                    NewFolderCase{"EveryLevelMissing", {}, "out/a/b/c/d/e/2013/2013-05-04"},
                    NewFolderCase{"ThereAlready", {"out/2013"}, "out/2013"},
                    NewFolderCase{"TrailingSeparator", {"out"}, "out/2013/0504/"},
                    NewFolderCase{"RepeatedSeparators", {"out"}, "out//2013///0504"},
                    NewFolderCase{"StepBackOnTheWay", {}, "out/new/../2013/0504"}),
    [](const testing::TestParamInfo<NewFolderCase>& tested) { return tested.param.name; });

struct FileInTheWayCase {
    const char* name;
    const char* folder;
    int code;
};

void PrintTo(const FileInTheWayCase& c, std::ostream* out) {
    *out << c.name;
}

class FileInTheWayTest : public testing::TestWithParam<FileInTheWayCase> {};

// The file out/2013 stands either at the requested path itself or somewhere above it, and the two
// situations have different codes. Besides the code, the test compares the whole tree, so a level
// made before the failure would show up.
TEST_P(FileInTheWayTest, FailsWithItsCodeAndLeavesNothingBehind) {
    const FileInTheWayCase& c = GetParam();
    fixtures::TempTree tree;
    tree.AddFile("out/2013", "not a folder", 0);
    // Cleared first, so that the code read after the call must have been stored by that call.
    platform::SetLastErrorCode(0);

    EXPECT_EQ(platform::CreateFolderTree(tree.U16(c.folder)), c.code);

    EXPECT_EQ(platform::GetLastErrorCode(), c.code);
    const std::u16string systemText = platform_test::SystemTextOf(c.code);
    // The exact wording is compared only where the helper supplies a system text; a message that
    // isn't empty is required in either case.
    if (!systemText.empty()) {
        EXPECT_EQ(platform::SystemErrorMessage(c.code), systemText);
    }
    EXPECT_FALSE(platform::SystemErrorMessage(c.code).empty());
    EXPECT_EQ(tree.Read("out/2013"), "not a folder");
    EXPECT_EQ(EverythingBelow(tree.Root()), (std::set<std::string>{"out", "out/2013"}));
}

INSTANTIATE_TEST_SUITE_P(CreateFolderTest, FileInTheWayTest,
                         testing::Values(FileInTheWayCase{"WhereTheFolderGoes", "out/2013",
                                                          platform_test::kCodeAlreadyExists},
                                         FileInTheWayCase{"WhereItsParentGoes", "out/2013/0504",
                                                          platform_test::kCodeFileAboveFolder},
                                         FileInTheWayCase{"SeveralLevelsUp", "out/2013/05/04/day",
                                                          platform_test::kCodeFileAboveFolder}),
                         [](const testing::TestParamInfo<FileInTheWayCase>& tested) {
                             // This becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores, and it must be unique within the
                             // suite.
                             return tested.param.name;
                         });

TEST(CreateFolderTest, AFolderThatTakesNoNewEntryRefusesWithItsCode) {
    fixtures::TempTree tree;
    tree.AddFolder("out");
    // Held in an optional so that the flag can be lifted in the middle of the test, before the
    // tree is inspected and cleaned up.
    std::optional<platform_test::ImmutableFlag> locked(std::in_place, tree.Path("out"));
    if (!locked->IsSet())
        GTEST_SKIP() << "cannot set the immutable flag here";

    const int code = platform::CreateFolderTree(tree.U16("out/2013/0504"));
    locked.reset();

    // Even root may not add to an immutable folder.
    EXPECT_EQ(code, EPERM);
    EXPECT_EQ(platform::GetLastErrorCode(), EPERM);
    EXPECT_EQ(EverythingBelow(tree.Root()), std::set<std::string>{"out"});
}

// Both a relative path and an empty one are refused with the same code. The last check looks in
// the working directory, where a relative path would have ended up.
TEST(CreateFolderTest, RelativePathIsRefused) {
    const std::u16string relative = u"vellumtide-relative-folder-test/sub";

    EXPECT_EQ(platform::CreateFolderTree(relative), platform_test::kCodeNotFullyQualified);
    EXPECT_EQ(platform::CreateFolderTree(u""), platform_test::kCodeNotFullyQualified);

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeNotFullyQualified);
    EXPECT_FALSE(std::filesystem::exists("vellumtide-relative-folder-test"));
}

TEST(CreateFolderTest, OverlongPathIsRefused) {
    fixtures::TempTree tree;
    // The x's alone number kMaxPath, so with the root and separator in front the path exceeds the
    // limit however short the root is.
    const std::u16string overlong = tree.U16("") + u"/" + std::u16string(platform::kMaxPath, u'x');

    EXPECT_EQ(platform::CreateFolderTree(overlong), platform_test::kCodeNameTooLong);
    EXPECT_TRUE(std::filesystem::is_empty(tree.Root()));
}

TEST(CreateFolderTest, OverlongNameIsRefusedWithTheSystemsCode) {
    fixtures::TempTree tree;
    tree.AddFolder("out");
    // Common file systems allow at most 255 units in one name, so 300 is too many. The long name
    // is a middle level here, with "day" still to come below it.
    const std::u16string longName(300, u'x');

    EXPECT_EQ(platform::CreateFolderTree(tree.U16("out/") + longName + u"/day"),
              platform_test::kCodeNameTooLong);
    EXPECT_EQ(EverythingBelow(tree.Root()), std::set<std::string>{"out"});
}

} // namespace
