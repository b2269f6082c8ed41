// SPDX-License-Identifier: GPL-3.0-or-later
// Names that are not valid UTF-8, as cards and sticks written under another code page hold
// them: the copy and the move find each such file and put it in place under its exact bytes.

#include "platform/file_ops.h"
#include "platform/folder_search.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::ExistingTarget;
using platform_test::ProgressLog;

constexpr std::int64_t kMay2013 = 1367668800;
// Two names that differ only in a Latin-1 byte, and one cut inside a UTF-8 sequence.
const std::set<std::string> kNames = {"IMG_\xE9t\xE9.JPG", "IMG_\xE8t\xE8.JPG", "IMG_\xE2\x82.JPG"};

// Each file as the folder search names it, copied or moved into "out" under that name.
void TransferEach(const fixtures::TempTree& tree, const std::u16string& targetFolder, bool move) {
    std::vector<platform::FolderEntry> found;
    ASSERT_TRUE(platform::SearchFolder(tree.U16("in \xC4"), u"*.JPG", found));
    ASSERT_EQ(found.size(), kNames.size());
    for (const platform::FolderEntry& entry : found) {
        const std::u16string source = platform::JoinPath(tree.U16("in \xC4"), entry.name);
        const std::u16string target = platform::JoinPath(targetFolder, entry.name);
        ProgressLog log;
        const bool done =
            move ? platform::MoveFileWithProgress(source, target, ProgressLog::Callback, &log,
                                                  ExistingTarget::Fail)
                 : platform::CopyFileWithProgress(source, target, ProgressLog::Callback, &log,
                                                  ExistingTarget::Fail);
        EXPECT_TRUE(done) << "error " << platform::GetLastErrorCode();
    }
}

class NameBytesTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!platform_test::NamesAreBytes())
            GTEST_SKIP() << "names on this system are UTF-16, with no bytes to keep";
        std::uintmax_t size = 1000;
        for (const std::string& name : kNames)
            tree.AddFile("in \xC4/" + name, ++size, kMay2013);
        tree.AddFolder("out");
    }

    void ExpectEachInOut(const std::filesystem::path& out) const {
        EXPECT_EQ(platform_test::NamesIn(out), kNames);
        std::uintmax_t size = 1000;
        for (const std::string& name : kNames) {
            EXPECT_EQ(std::filesystem::file_size(out / name), ++size) << name;
            EXPECT_EQ(platform_test::ModificationTime(out / name), kMay2013) << name;
        }
    }

    fixtures::TempTree tree;
};

TEST_P(NameBytesTest, EachFileArrivesUnderItsExactName) {
    const bool move = GetParam();
    TransferEach(tree, tree.U16("out"), move);

    ExpectEachInOut(tree.Path("out"));
    EXPECT_EQ(platform_test::NamesIn(tree.Path("in \xC4")).size(), move ? 0u : kNames.size());
}

TEST_P(NameBytesTest, EachFileArrivesUnderItsExactNameOnAnotherFileSystem) {
    const platform_test::OtherFileSystemFolder away(tree.Root());
    if (!away.Available())
        GTEST_SKIP() << "no second file system";
    const bool move = GetParam();
    TransferEach(tree, platform_test::ToU16(away.Root()), move);

    ExpectEachInOut(away.Root());
    EXPECT_EQ(platform_test::NamesIn(tree.Path("in \xC4")).size(), move ? 0u : kNames.size());
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, NameBytesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& tested) {
                             return tested.param ? "Move" : "Copy";
                         });

} // namespace
