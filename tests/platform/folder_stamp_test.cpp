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

struct EntryChange {
    const char* name;
    std::function<void(const fixtures::TempTree&)> change;
};

void PrintTo(const EntryChange& change, std::ostream* out) {
    *out << change.name;
}

const EntryChange kEntryChanges[] = {
    {"FileAdded", [](const fixtures::TempTree& tree) { tree.addFile("F/new.jpg"); }},
    {"FileRemoved",
     [](const fixtures::TempTree& tree) { std::filesystem::remove(tree.path("F/a.jpg")); }},
    {"FileRenamed",
     [](const fixtures::TempTree& tree) {
         std::filesystem::rename(tree.path("F/a.jpg"), tree.path("F/b.jpg"));
     }},
    {"FolderAdded", [](const fixtures::TempTree& tree) { tree.addFolder("F/Sub"); }},
    {"FileMovedIn",
     [](const fixtures::TempTree& tree) {
         tree.addFile("outside.jpg");
         std::filesystem::rename(tree.path("outside.jpg"), tree.path("F/outside.jpg"));
     }},
};

class FolderStampTest : public testing::TestWithParam<EntryChange> {
protected:
    void SetUp() override { m_tree.addFile("F/a.jpg"); }

    fixtures::TempTree m_tree;
};

// Once the folder has settled, its stamp holds still until an entry changes, and moves then.
TEST_P(FolderStampTest, MovesWithEveryChangeOfTheEntries) {
    const std::u16string folder = m_tree.u16("F");
    platform::FolderStamp before;
    if (!platform::ReadFolderStamp(folder, before))
        GTEST_SKIP() << "this file system's folder times say nothing";
    ASSERT_TRUE(fixtures::waitUntilSettled({folder}));
    ASSERT_TRUE(platform::ReadFolderStamp(folder, before));
    platform::FolderStamp again;
    ASSERT_TRUE(platform::ReadFolderStamp(folder, again));
    EXPECT_EQ(again, before);

    GetParam().change(m_tree);
    platform::FolderStamp after;
    ASSERT_TRUE(platform::ReadFolderStamp(folder, after));
    EXPECT_NE(after, before);
    EXPECT_EQ(after.identity, before.identity);
}

INSTANTIATE_TEST_SUITE_P(FolderStamp, FolderStampTest, testing::ValuesIn(kEntryChanges),
                         [](const testing::TestParamInfo<EntryChange>& param) {
                             return std::string(param.param.name);
                         });

// Another folder put under the same name is told by its identity, whatever its times.
TEST(FolderStamp, AFolderPutInAnothersPlaceHasItsOwnIdentity) {
    fixtures::TempTree tree;
    tree.addFolder("F");
    tree.addFolder("G");
    platform::FolderStamp first;
    if (!platform::ReadFolderStamp(tree.u16("F"), first))
        GTEST_SKIP() << "this file system's folder times say nothing";
    std::filesystem::rename(tree.path("F"), tree.path("Old"));
    std::filesystem::rename(tree.path("G"), tree.path("F"));
    platform::FolderStamp second;
    ASSERT_TRUE(platform::ReadFolderStamp(tree.u16("F"), second));
    EXPECT_NE(second.identity, first.identity);
}

TEST(FolderStamp, OnlyAFolderHasOne) {
    fixtures::TempTree tree;
    tree.addFile("a.jpg");
    platform::FolderStamp stamp;
    EXPECT_FALSE(platform::ReadFolderStamp(tree.u16("a.jpg"), stamp));
    EXPECT_FALSE(platform::ReadFolderStamp(tree.u16("missing"), stamp));
}

// A folder changed just now cannot vouch for a reading that starts now; one seconds older can.
TEST(FolderStamp, AStampPrecedesOnlyMomentsWellAfterIt) {
    fixtures::TempTree tree;
    tree.addFile("F/a.jpg");
    platform::FolderStamp stamp;
    if (!platform::ReadFolderStamp(tree.u16("F"), stamp))
        GTEST_SKIP() << "this file system's folder times say nothing";
    EXPECT_FALSE(platform::StampPrecedes(stamp, stamp.modified));
    EXPECT_FALSE(platform::StampPrecedes(stamp, stamp.changed));
    // A hundred seconds or more, in either system's units.
    const platform::FolderTime later =
        std::max(stamp.modified, stamp.changed) + platform::FolderTime{100'000'000'000};
    EXPECT_TRUE(platform::StampPrecedes(stamp, later));
}

} // namespace
