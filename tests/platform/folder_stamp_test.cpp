// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_stamp.h"
#include "tests/fixtures/settled_folders.h"
#include "tests/fixtures/temp_tree.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Checks that a folder's stamp holds still while its entries do and changes when they change, that
// its identity belongs to the folder rather than to the name, and which moments a stamp may vouch
// for. The parameterised suite builds a fresh tree with one file for each row of a table, lets the
// folder settle, applies the row's change and compares the readings. The plain tests cover
// replaced folders, paths that are no folder, and the time comparison. Where the first reading of
// a folder fails, a test skips itself.
struct EntryChange {
    const char* name;
    std::function<void(const fixtures::TempTree&)> change;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const EntryChange& change, std::ostream* out) {
    *out << change.name;
}

const EntryChange kEntryChanges[] = {
    {"FileAdded", [](const fixtures::TempTree& tree) { tree.AddFile("F/new.jpg"); }},
    {"FileRemoved",
     [](const fixtures::TempTree& tree) { std::filesystem::remove(tree.Path("F/a.jpg")); }},
    {"FileRenamed",
     [](const fixtures::TempTree& tree) {
         std::filesystem::rename(tree.Path("F/a.jpg"), tree.Path("F/b.jpg"));
     }},
    {"FolderAdded", [](const fixtures::TempTree& tree) { tree.AddFolder("F/Sub"); }},
    {"FileMovedIn",
     [](const fixtures::TempTree& tree) {
         // The file is made outside F first, so that the rename is the one step that touches F's
         // entries.
         tree.AddFile("outside.jpg");
         std::filesystem::rename(tree.Path("outside.jpg"), tree.Path("F/outside.jpg"));
     }},
};

class FolderStampTest : public testing::TestWithParam<EntryChange> {
protected:
    // Each change in the table relies on F/a.jpg: it is removed or renamed, or its presence makes
    // F exist.
    void SetUp() override { m_tree.AddFile("F/a.jpg"); }

    fixtures::TempTree m_tree;
};

// Once the folder has settled, its stamp holds still until an entry changes, and moves then.
TEST_P(FolderStampTest, MovesWithEveryChangeOfTheEntries) {
    const std::u16string folder = m_tree.U16("F");
    platform::FolderStamp before;
    // This reading only probes for support. Its value is overwritten below, once the folder has
    // settled.
    if (!platform::ReadFolderStamp(folder, before))
        GTEST_SKIP() << "this file system's folder times say nothing";
    // Creating F/a.jpg has just changed the folder, so a stamp taken before it settles could not
    // be relied on to differ after the next change.
    ASSERT_TRUE(fixtures::WaitUntilSettled({folder}));
    ASSERT_TRUE(platform::ReadFolderStamp(folder, before));
    platform::FolderStamp again;
    ASSERT_TRUE(platform::ReadFolderStamp(folder, again));
    EXPECT_EQ(again, before);

    GetParam().change(m_tree);
    platform::FolderStamp after;
    ASSERT_TRUE(platform::ReadFolderStamp(folder, after));
    EXPECT_NE(after, before);
    // Changed entries move the times but leave the identity, since it is still the same folder.
    EXPECT_EQ(after.identity, before.identity);
}

INSTANTIATE_TEST_SUITE_P(FolderStamp, FolderStampTest, testing::ValuesIn(kEntryChanges),
                         [](const testing::TestParamInfo<EntryChange>& param) {
                             return std::string(param.param.name);
                         });

// Another folder put under the same name is told by its identity, whatever its times.
TEST(FolderStamp, AFolderPutInAnothersPlaceHasItsOwnIdentity) {
    fixtures::TempTree tree;
    tree.AddFolder("F");
    tree.AddFolder("G");
    platform::FolderStamp first;
    if (!platform::ReadFolderStamp(tree.U16("F"), first))
        GTEST_SKIP() << "this file system's folder times say nothing";
    // F has to leave its name before G can take it. It lives on as Old, so the system cannot hand
    // its identity to another folder meanwhile.
    std::filesystem::rename(tree.Path("F"), tree.Path("Old"));
    std::filesystem::rename(tree.Path("G"), tree.Path("F"));
    platform::FolderStamp second;
    ASSERT_TRUE(platform::ReadFolderStamp(tree.U16("F"), second));
    EXPECT_NE(second.identity, first.identity);
}

TEST(FolderStamp, OnlyAFolderHasOne) {
    fixtures::TempTree tree;
    tree.AddFile("a.jpg");
    platform::FolderStamp stamp;
    EXPECT_FALSE(platform::ReadFolderStamp(tree.U16("a.jpg"), stamp));
    EXPECT_FALSE(platform::ReadFolderStamp(tree.U16("missing"), stamp));
}

// A folder changed just now cannot vouch for a reading that starts now; one seconds older can.
TEST(FolderStamp, AStampPrecedesOnlyMomentsWellAfterIt) {
    fixtures::TempTree tree;
    tree.AddFile("F/a.jpg");
    platform::FolderStamp stamp;
    if (!platform::ReadFolderStamp(tree.U16("F"), stamp))
        GTEST_SKIP() << "this file system's folder times say nothing";
    // Equality is not enough: a stamp does not precede the very moment it records, for either of
    // its two times.
    EXPECT_FALSE(platform::StampPrecedes(stamp, stamp.modified));
    EXPECT_FALSE(platform::StampPrecedes(stamp, stamp.changed));
    // A hundred seconds or more, in either system's units.
    const platform::FolderTime later =
        std::max(stamp.modified, stamp.changed) + platform::FolderTime{100'000'000'000};
    EXPECT_TRUE(platform::StampPrecedes(stamp, later));
}

} // namespace
