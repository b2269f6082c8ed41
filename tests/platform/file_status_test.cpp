// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/file_time_reader.h"
#include "platform/last_error.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

// Checks what the platform functions report about a path: whether something stands there, whether
// it is a folder, which file it identifies and when that file was last modified. The tests build
// small trees with TempTree, ask through UTF-16 paths and compare some failures with the code from
// GetLastErrorCode. Where links or pipes cannot be made, the expectation changes or the case is
// skipped. The kinds whose time cannot be read share one parameterised test, fed by a table whose
// entries put the obstacle in place.
TEST(FileStatusTest, ExistsForAnythingStandingThereAndIsAFolderForAFolder) {
    fixtures::TempTree tree;
    tree.AddFile("a.jpg", 1, 0);
    tree.AddFolder("folder");
    // Windows lets only some users make links.
    const bool linked = platform_test::MakeSymbolicLink("nowhere", tree.Path("dangling"));
    const bool folderLinked = platform_test::MakeSymbolicLink("folder", tree.Path("folderLink"));

    EXPECT_TRUE(platform::PathExists(tree.U16("a.jpg")));
    EXPECT_TRUE(platform::PathExists(tree.U16("folder")));
    // Existence is asked of the link itself, not of its target, so a dangling link exists wherever
    // it could be made. Where it could not, the name is simply missing and both sides are false.
    EXPECT_EQ(platform::PathExists(tree.U16("dangling")), linked);
    EXPECT_FALSE(platform::PathExists(tree.U16("missing")));
    // A regular file stands where the path needs a folder; that must count as nothing there.
    EXPECT_FALSE(platform::PathExists(tree.U16("a.jpg/inside")));

    // A link to a folder is a folder, though not a real one; a dangling one is neither.
    for (const auto isFolder : {platform::IsFolder, platform::IsRealFolder}) {
        EXPECT_TRUE(isFolder(tree.U16("folder")));
        EXPECT_TRUE(isFolder(tree.U16("folder") + u"/"));
        EXPECT_FALSE(isFolder(tree.U16("dangling")));
        EXPECT_FALSE(isFolder(tree.U16("a.jpg")));
        EXPECT_FALSE(isFolder(tree.U16("missing")));
        EXPECT_FALSE(isFolder(u""));
    }
    // Without the link the name is missing, so the expected answer follows whether it could be
    // made.
    EXPECT_EQ(platform::IsFolder(tree.U16("folderLink")), folderLinked);
    EXPECT_FALSE(platform::IsRealFolder(tree.U16("folderLink")));
}

// A folder path may end in a separator (a catalogue rule ending in a backslash gives one); the
// name it stands for is the same, whatever stands there.
TEST(FileStatusTest, TrailingSeparatorNamesTheSameThing) {
    fixtures::TempTree tree;
    tree.AddFile("a.jpg", 1, 0);
    tree.AddFolder("folder");
    const bool linked = platform_test::MakeSymbolicLink("folder", tree.Path("link"));
    platform::FileIdentity plain, separated;

    for (const char* name : {"a.jpg", "folder", "link"}) {
        SCOPED_TRACE(name);
        // Without the link nothing stands at this name, and the checks below would fail for a
        // reason that has nothing to do with separators.
        if (!linked && std::string_view(name) == "link")
            continue;
        const std::u16string path = tree.U16(name);
        EXPECT_TRUE(platform::PathExists(path + u"/"));
        EXPECT_TRUE(platform::PathExists(path + u"//"));
        ASSERT_TRUE(platform::GetFileIdentity(path, plain));
        ASSERT_TRUE(platform::GetFileIdentity(path + u"/", separated));
        EXPECT_EQ(separated, plain);
    }
    EXPECT_FALSE(platform::PathExists(tree.U16("missing") + u"/"));
    // The root is nothing but a separator, so ignoring trailing separators must not turn it into
    // an empty path.
    EXPECT_TRUE(platform::PathExists(u"/"));
}

TEST(FileTimeReaderTest, ReadsARegularFilesTimeInSecondsSince1970) {
    fixtures::TempTree tree;
    const std::int64_t may2013 = fixtures::LocalTime(2013, 5, 4, 10, 30);
    const std::int64_t june2014 = fixtures::LocalTime(2014, 6, 1, 8, 0);
    // Both folders hold an a.jpg, with different times: Day2/a.jpg looked up in Day1 by mistake
    // would give the 2013 time instead of the 2014 one.
    tree.AddFile("Day1/a.jpg", 1, may2013);
    tree.AddFile("Day1/b.jpg", 1, june2014);
    tree.AddFile("Day2/a.jpg", 1, june2014);
    platform::FileTimeReader reader;
    std::int64_t seconds = -1;

    // Back and forth between folders, and again in one: each path is read in its own folder.
    for (const auto& [path, expected] : {std::pair{"Day1/a.jpg", may2013},
                                         {"Day1/b.jpg", june2014},
                                         {"Day2/a.jpg", june2014},
                                         {"Day1/a.jpg", may2013}}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(reader.ReadModificationTime(tree.U16(path), seconds));
        EXPECT_EQ(seconds, expected);
    }
}

struct UnreadableTimeCase {
    const char* name;
    // Makes what stands at "Day1/x.jpg"; false when it cannot be made here.
    bool (*make)(const fixtures::TempTree& tree);
    int code;
};

// The test creates Day1 beforehand, so "Missing" has nothing to make and still returns true: the
// file is absent but its folder is there, which has a different code from a missing folder.
const UnreadableTimeCase kUnreadableTimes[] = {
    {"Missing", [](const fixtures::TempTree&) { return true; }, platform_test::kCodeFileMissing},
    {"Folder",
     [](const fixtures::TempTree& tree) {
         tree.AddFolder("Day1/x.jpg");
         return true;
     },
     platform_test::kCodeIsAFolder},
    {"LinkToAFile",
     [](const fixtures::TempTree& tree) {
         // A relative target is resolved from the link's own folder, so this leads to Day1/a.jpg,
         // a readable file. Following the link would therefore succeed, and the test would notice.
         return platform_test::MakeSymbolicLink("a.jpg", tree.Path("Day1/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"DanglingLink",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink("nowhere", tree.Path("Day1/x.jpg"));
     },
     platform::kErrorNotARegularFile},
    {"Pipe",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakePipe(tree.Path("Day1/x.jpg"));
     },
     platform::kErrorNotARegularFile}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it, failures would show the case as raw bytes.
void PrintTo(const UnreadableTimeCase& c, std::ostream* out) {
    *out << c.name;
}

class FileTimeReaderUnreadable : public testing::TestWithParam<UnreadableTimeCase> {};

// Only a regular file has a time a job goes by; a link is not followed to one.
TEST_P(FileTimeReaderUnreadable, FailsWithWhatStandsThere) {
    fixtures::TempTree tree;
    tree.AddFile("Day1/a.jpg", 1, fixtures::LocalTime(2013, 5, 4));
    if (!GetParam().make(tree))
        GTEST_SKIP() << "cannot be made here";
    platform::FileTimeReader reader;
    // A value no successful read here would give, used to show that a failed call leaves the
    // output untouched.
    std::int64_t seconds = -1;

    EXPECT_FALSE(reader.ReadModificationTime(tree.U16("Day1/x.jpg"), seconds));
    EXPECT_EQ(platform::GetLastErrorCode(), GetParam().code);
    EXPECT_EQ(seconds, -1);
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, FileTimeReaderUnreadable, testing::ValuesIn(kUnreadableTimes),
                         [](const testing::TestParamInfo<UnreadableTimeCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(FileTimeReaderTest, AMissingFolderFailsAndALaterOneIsRead) {
    fixtures::TempTree tree;
    tree.AddFile("Day1/a.jpg", 1, fixtures::LocalTime(2013, 5, 4));
    platform::FileTimeReader reader;
    std::int64_t seconds = -1;

    EXPECT_FALSE(reader.ReadModificationTime(tree.U16("gone/a.jpg"), seconds));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFolderMissing);
    // The folder appears only now, and the same reader is asked again: an earlier failure to reach
    // it must not be remembered as the answer.
    tree.AddFile("gone/a.jpg", 1, fixtures::LocalTime(2014, 1, 2));
    EXPECT_TRUE(reader.ReadModificationTime(tree.U16("gone/a.jpg"), seconds));
    EXPECT_EQ(seconds, fixtures::LocalTime(2014, 1, 2));
}

TEST(FileStatusTest, IdentityIsSharedByTheNamesOfOneFileOnly) {
    fixtures::TempTree tree;
    // Both files get the same content and time, so neither can tell them apart; the identity has
    // to come from the file itself.
    tree.AddFile("a.jpg", "same", 0);
    tree.AddFile("b.jpg", "same", 0);
    std::filesystem::create_hard_link(tree.Path("a.jpg"), tree.Path("link.jpg"));
    platform::FileIdentity a, b, linked;

    ASSERT_TRUE(platform::GetFileIdentity(tree.U16("a.jpg"), a));
    ASSERT_TRUE(platform::GetFileIdentity(tree.U16("b.jpg"), b));
    ASSERT_TRUE(platform::GetFileIdentity(tree.U16("link.jpg"), linked));
    EXPECT_EQ(a, linked);
    EXPECT_NE(a, b);
    // A symbolic link leads to the file it names: it is that file under another name.
    if (platform_test::MakeSymbolicLink("a.jpg", tree.Path("symbolic.jpg"))) {
        ASSERT_TRUE(platform::GetFileIdentity(tree.U16("symbolic.jpg"), linked));
        EXPECT_EQ(a, linked);
    }

    EXPECT_FALSE(platform::GetFileIdentity(tree.U16("missing"), a));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFileMissing);
}

} // namespace
