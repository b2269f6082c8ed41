// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range.h"
#include "engine/file_range_cache.h"
#include "platform/folder_stamp.h"
#include "platform/path_text.h"
#include "tests/fixtures/settled_folders.h"
#include "tests/fixtures/temp_tree.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::u16string>;

constexpr std::u16string_view kMask = u"*.jpg,*.mov";

// Entries as the tests write them, folder and name parted by '/', with the system's separator.
Entries EntriesOf(std::initializer_list<std::string_view> texts) {
    Entries entries;
    for (const std::string_view text : texts) {
        std::u16string entry(text.begin(), text.end());
        std::replace(entry.begin(), entry.end(), u'/', platform::kNativeSeparator);
        entries.push_back(entry);
    }
    return entries;
}

Entries EntriesIn(const FileRangeRows& rows) {
    Entries entries;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        entries.push_back(rows[row]);
    return entries;
}

// The source root R of the file range's own examples, with one more file in Day1 whose name
// sorts after the others by case-insensitive order and before them by upper-case order.
class FileRangeCacheTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"R/Day1/IMG_0001.JPG", "R/Day1/IMG_0002.JPG",
                                 "R/Day1/IMG_0003.JPG", "R/Day1/IMGA.JPG", "R/Day2/IMG_0004.JPG",
                                 "R/Day2/CLIP_0005.MOV", "R/Day3/IMG_0006.JPG", "R/OLD.JPG"})
            m_tree.AddFile(file);
    }

    std::u16string First(std::string_view name) const {
        return m_tree.U16("R/Day1/" + std::string(name));
    }

    // Every folder the cache reads for a first file in Day1, once none of them has changed
    // too shortly before for a change after to show in its times. False where this file
    // system's folder times say nothing; the cache then reads every time.
    bool Settle() const {
        return fixtures::WaitUntilSettled(
            {m_tree.U16("R"), m_tree.U16("R/Day1"), m_tree.U16("R/Day2"), m_tree.U16("R/Day3")});
    }

    // The cache's range, checked against BuildFileRange of the same texts on the disk as it
    // is now.
    FileRange CachedRange(std::u16string_view firstFile, std::u16string_view lastFile = u"",
                          std::u16string_view mask = kMask) {
        const SharedFileRange shared = m_cache.Build(firstFile, lastFile, mask);
        FileRange range{shared.bRangeFormed, shared.strSourceRoot, EntriesIn(shared.rows),
                        shared.strLastListed};
        const FileRange fresh = BuildFileRange(firstFile, lastFile, mask);
        EXPECT_EQ(range.bRangeFormed, fresh.bRangeFormed);
        EXPECT_EQ(range.strSourceRoot, fresh.strSourceRoot);
        EXPECT_EQ(range.arrEntries, fresh.arrEntries);
        EXPECT_EQ(range.strLastListed, fresh.strLastListed);
        return range;
    }

    fixtures::TempTree m_tree;
    FileRangeCache m_cache;
};

// A file name typed key by key: each first file in Day1 is cut from the first reading, and
// each gives what BuildFileRange gives, the start test by upper-case order included.
TEST_F(FileRangeCacheTest, FirstFilesInOneFolderAreCutFromOneReading) {
    const bool bSettled = Settle();
    EXPECT_EQ(
        CachedRange(First("I")).arrEntries,
        EntriesOf({"Day1/IMG_0001.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day1/IMGA.JPG",
                   "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_TRUE(m_cache.ListedAfresh());
    EXPECT_EQ(CachedRange(First("IMG_0002.JPG")).arrEntries,
              EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                         "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(m_cache.ListedAfresh(), !bSettled);
    EXPECT_EQ(CachedRange(First("img_0003.jpg")).arrEntries,
              EntriesOf({"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                         "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(CachedRange(First("IMG_9999.JPG")).arrEntries,
              EntriesOf({"Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(CachedRange(First("IMG_0001.JPG"), m_tree.U16("R/Day2/img_0004.jpg")).arrEntries,
              EntriesOf({"Day1/IMG_0001.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
                         "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG"}));
    EXPECT_FALSE(
        CachedRange(First("IMG_0001.JPG"), m_tree.U16("S/Day2/IMG_0004.JPG")).bRangeFormed);
    EXPECT_EQ(m_cache.ListedAfresh(), !bSettled);
}

// Another mask, or a first file in another folder, is read afresh.
TEST_F(FileRangeCacheTest, AnotherMaskOrFolderIsReadAfresh) {
    Settle();
    CachedRange(First("IMG_0001.JPG"));
    EXPECT_EQ(CachedRange(First("IMG_0001.JPG"), u"", u"*.mov").arrEntries,
              EntriesOf({"Day2/CLIP_0005.MOV"}));
    EXPECT_TRUE(m_cache.ListedAfresh());
    EXPECT_EQ(CachedRange(m_tree.U16("R/Day2/IMG_0004.JPG"), u"", u"*.mov").arrEntries, Entries{});
    EXPECT_TRUE(m_cache.ListedAfresh());
    // The subfolder filter goes by exact order: no folder of R comes from "day1" on.
    EXPECT_EQ(CachedRange(m_tree.U16("R/day1/IMG_0001.JPG"), u"", u"*.mov").arrEntries, Entries{});
    EXPECT_TRUE(m_cache.ListedAfresh());
    EXPECT_FALSE(CachedRange(u"IMG_0001.JPG").bRangeFormed);
}

// A list still shows the rows of a run after the cache has read other folders: they keep the
// names that the cache let go.
TEST_F(FileRangeCacheTest, RowsBuiltBeforeOutliveTheReadingsAfter) {
    const SharedFileRange shown = m_cache.Build(First("IMG_0002.JPG"), u"", kMask);
    CachedRange(m_tree.U16("R/Day2/IMG_0004.JPG"), u"", u"*.mov");
    EXPECT_TRUE(m_cache.ListedAfresh());
    CachedRange(First("IMG_0001.JPG"), u"", u"*.jpg");
    EXPECT_TRUE(m_cache.ListedAfresh());
    EXPECT_EQ(EntriesIn(shown.rows),
              EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                         "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(shown.strLastListed, EntriesOf({"Day3/IMG_0006.JPG"}).front());
}

// Folders whose names differ only in case share their place in the list, and a folder that
// comes before the first file's in the list can come after it for the start test: each part of
// the run is cut as BuildFileRange cuts it. (DayA-1 sorts before DayA in both orders, as the
// hyphen comes before the separator.)
TEST_F(FileRangeCacheTest, FoldersThatSortApartOnlyByCaseAreCutAsTheRangeIs) {
    for (const char* file : {"T/DayA/IMG_1.JPG", "T/DayA/IMG_2.JPG", "T/dayA/IMG_15.JPG",
                             "T/dayA/img_3.JPG", "T/Day_/A.JPG", "T/Dayb/B.JPG", "T/DayA-1/C.JPG"})
        m_tree.AddFile(file);
    if (!m_tree.Exists("T/dayA/img_3.JPG") || m_tree.Exists("T/DayA/img_3.JPG"))
        GTEST_SKIP() << "this file system ignores case in names";
    Settle();
    const std::u16string first = m_tree.U16("T/DayA/IMG_2.JPG");
    EXPECT_EQ(CachedRange(first).arrEntries,
              EntriesOf({"Day_/A.JPG", "DayA/IMG_2.JPG", "dayA/img_3.JPG", "Dayb/B.JPG"}));
    for (const char* name : {"IMG_1.JPG", "IMG_15", "img_2.jpg", "IMG_3", "A", "Z"}) {
        const std::u16string other = m_tree.U16("T/DayA/" + std::string(name));
        CachedRange(other);
        for (const char* last : {"T/dayA/IMG_15.JPG", "T/DAYA/IMG_3.JPG", "T/Day_/a.jpg",
                                 "T/Dayb/B.JPG", "T/DayA/IMG_0.JPG"})
            CachedRange(other, m_tree.U16(last));
    }
}

struct FolderChange {
    const char* name;
    std::function<void(const fixtures::TempTree&)> change;
    Entries expected; // the run from Day1/IMG_0002.JPG after the change
};

void PrintTo(const FolderChange& change, std::ostream* out) {
    *out << change.name;
}

void Rename(const fixtures::TempTree& tree, std::string_view from, std::string_view to) {
    std::filesystem::rename(tree.Path(from), tree.Path(to));
}

const Entries kUnchanged =
    EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
               "Day3/IMG_0006.JPG"});

const FolderChange kFolderChanges[] = {
    {"FileAddedToASubfolder",
     [](const fixtures::TempTree& tree) { tree.AddFile("R/Day2/IMG_0007.JPG"); },
     EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                "Day2/IMG_0007.JPG", "Day3/IMG_0006.JPG"})},
    {"FileRemovedFromASubfolder",
     [](const fixtures::TempTree& tree) {
         std::filesystem::remove(tree.Path("R/Day2/IMG_0004.JPG"));
     },
     EntriesOf(
         {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day3/IMG_0006.JPG"})},
    {"FileRenamedInASubfolder",
     [](const fixtures::TempTree& tree) {
         Rename(tree, "R/Day3/IMG_0006.JPG", "R/Day3/IMG_0006.TXT");
     },
     EntriesOf(
         {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG"})},
    {"FileAddedToTheFirstFilesFolder",
     [](const fixtures::TempTree& tree) { tree.AddFile("R/Day1/IMG_0002A.JPG"); },
     EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0002A.JPG", "Day1/IMG_0003.JPG",
                "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"})},
    {"FolderAddedToTheSourceRoot",
     [](const fixtures::TempTree& tree) { tree.AddFile("R/Day4/IMG_0008.JPG"); },
     EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                "Day3/IMG_0006.JPG", "Day4/IMG_0008.JPG"})},
    {"FolderRemovedFromTheSourceRoot",
     [](const fixtures::TempTree& tree) { std::filesystem::remove_all(tree.Path("R/Day3")); },
     EntriesOf(
         {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG"})},
    {"FolderRenamedInTheSourceRoot",
     [](const fixtures::TempTree& tree) { Rename(tree, "R/Day2", "R/Day5"); },
     EntriesOf({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day3/IMG_0006.JPG", "Day5/CLIP_0005.MOV",
                "Day5/IMG_0004.JPG"})},
    // The folder now under the name has times of its own, older than the reading: the source
    // root's times and the folder's identity tell.
    {"SubfolderReplacedByAnOlderFolder",
     [](const fixtures::TempTree& tree) {
         Rename(tree, "R/Day2", "Gone");
         Rename(tree, "Elsewhere", "R/Day2");
     },
     EntriesOf(
         {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/IMG_0009.JPG", "Day3/IMG_0006.JPG"})},
    // A file in the source root is never in a run, but the root is read again all the same.
    {"FileAddedToTheSourceRoot", [](const fixtures::TempTree& tree) { tree.AddFile("R/NEW.JPG"); },
     kUnchanged},
};

class FolderChangeTest : public FileRangeCacheTest,
                         public testing::WithParamInterface<FolderChange> {};

// A change between two keystrokes shows in the next run; the cache never shows one that
// BuildFileRange would not give now.
TEST_P(FolderChangeTest, ShowsInTheNextRun) {
    m_tree.AddFile("Elsewhere/IMG_0009.JPG");
    const bool bSettled = Settle() && fixtures::WaitUntilSettled({m_tree.U16("Elsewhere")});
    CachedRange(First("IMG_0001.JPG"));
    EXPECT_EQ(CachedRange(First("IMG_0002.JPG")).arrEntries, kUnchanged);
    EXPECT_EQ(m_cache.ListedAfresh(), !bSettled);

    GetParam().change(m_tree);
    EXPECT_FALSE(m_cache.BuildsAsLastTime(First("IMG_0002.JPG"), u"", kMask));
    EXPECT_EQ(CachedRange(First("IMG_0002.JPG")).arrEntries, GetParam().expected);
    EXPECT_TRUE(m_cache.ListedAfresh());
    const FileRange end = m_cache.FindRunEnd(First("IMG_0002.JPG"), kMask);
    EXPECT_EQ(end.strLastListed, GetParam().expected.back());
    EXPECT_EQ(end.strSourceRoot, m_tree.U16("R"));
}

INSTANTIATE_TEST_SUITE_P(FileRangeCache, FolderChangeTest, testing::ValuesIn(kFolderChanges),
                         [](const testing::TestParamInfo<FolderChange>& param) {
                             return std::string(param.param.name);
                         });

// The list need not be filled again while the first file starts the run at the same entry
// and the last file is the same.
TEST_F(FileRangeCacheTest, TellsWhenABuildWouldGiveTheSameRun) {
    Settle();
    const FileRange built = CachedRange(First("IMG_0002"));
    EXPECT_EQ(built.arrEntries.front(), EntriesOf({"Day1/IMG_0002.JPG"}).front());
    EXPECT_TRUE(m_cache.BuildsAsLastTime(First("IMG_0002"), u"", kMask));
    EXPECT_TRUE(m_cache.BuildsAsLastTime(First("IMG_0002.JPG"), u"", kMask));
    EXPECT_TRUE(m_cache.BuildsAsLastTime(First("IMG_0001A"), u"", kMask));
    EXPECT_FALSE(m_cache.BuildsAsLastTime(First("IMG_0001"), u"", kMask));
    EXPECT_FALSE(m_cache.BuildsAsLastTime(First("IMG_0003"), u"", kMask));
    EXPECT_FALSE(
        m_cache.BuildsAsLastTime(First("IMG_0002"), m_tree.U16("R/Day2/IMG_0004.JPG"), kMask));
    EXPECT_FALSE(m_cache.BuildsAsLastTime(First("IMG_0002"), u"", u"*.jpg"));
    EXPECT_FALSE(m_cache.BuildsAsLastTime(m_tree.U16("R/Day2/IMG_0002"), u"", kMask));
}

// A folder that changed too shortly before the reading for a later change to show in its
// times is read again: here the clock stands still at the source root's own time.
TEST_F(FileRangeCacheTest, FoldersChangedJustBeforeTheReadingAreReadAgain) {
    platform::FolderStamp root;
    if (!platform::ReadFolderStamp(m_tree.U16("R"), root))
        GTEST_SKIP() << "this file system's folder times say nothing";
    FileRangeCache cache([&] { return root.modified; });
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(EntriesIn(cache.Build(First("IMG_0003.JPG"), u"", kMask).rows),
                  EntriesOf({"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                             "Day3/IMG_0006.JPG"}));
        EXPECT_TRUE(cache.ListedAfresh());
        EXPECT_FALSE(cache.BuildsAsLastTime(First("IMG_0003.JPG"), u"", kMask));
    }
}

} // namespace

// The refreshes that one change of the boxes sets off share one look at the folders, even
// where the folders' times could not vouch for a later call; the next change looks again.
TEST_F(FileRangeCacheTest, OneChangeLooksAtTheFoldersOnce) {
    platform::FolderStamp root;
    if (!platform::ReadFolderStamp(m_tree.U16("R"), root))
        GTEST_SKIP() << "this file system's folder times say nothing";
    FileRangeCache cache([&] { return root.modified; });
    const Entries run = EntriesOf(
        {"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"});

    cache.StartChange();
    EXPECT_EQ(cache.FindRunEnd(First("IMG_0003.JPG"), kMask).strLastListed, run.back());
    EXPECT_TRUE(cache.ListedAfresh());
    m_tree.AddFile("R/Day3/IMG_0007.JPG");
    EXPECT_EQ(EntriesIn(cache.Build(First("IMG_0003.JPG"), u"", kMask).rows), run);
    EXPECT_FALSE(cache.ListedAfresh());
    EXPECT_TRUE(cache.BuildsAsLastTime(First("IMG_0003.JPG"), u"", kMask));
    cache.EndChange();

    EXPECT_FALSE(cache.BuildsAsLastTime(First("IMG_0003.JPG"), u"", kMask));
    cache.StartChange();
    Entries changed = run;
    changed.push_back(EntriesOf({"Day3/IMG_0007.JPG"}).front());
    EXPECT_EQ(EntriesIn(cache.Build(First("IMG_0003.JPG"), u"", kMask).rows), changed);
    EXPECT_TRUE(cache.ListedAfresh());
    cache.EndChange();
}
