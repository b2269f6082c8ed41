// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// An entry as the tests write it, folder and name parted by '/', with the system's separator,
// which takes part in the order of the entries.
std::u16string Entry(std::string_view text) {
    std::u16string entry = Ascii(text);
    std::replace(entry.begin(), entry.end(), u'/', platform::kNativeSeparator);
    return entry;
}

struct RangeCase {
    const char* name;
    // Paths under "R/" or "S/" lie in the temporary tree; anything else is passed as it is.
    std::string_view firstFile;
    std::string_view lastFile;
    std::u16string_view mask;
    std::vector<std::string_view> extraFiles; // added to the common tree for this case
    bool formed;
    std::vector<std::string_view> entries;
};

const std::vector<std::string_view> kFromSecondToEnd = {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
                                                        "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                                                        "Day3/IMG_0006.JPG"};

const RangeCase kRangeCases[] = {
    {"to the end", "R/Day1/IMG_0002.JPG", "", u"*.jpg,*.mov", {}, true, kFromSecondToEnd},
    {"stops at the last file",
     "R/Day1/IMG_0002.JPG",
     "R/Day2/IMG_0004.JPG",
     u"*.jpg,*.mov",
     {},
     true,
     {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG"}},
    {"last file matched ignoring case",
     "R/Day1/IMG_0002.JPG",
     "R/day2/img_0004.jpg",
     u"*.jpg,*.mov",
     {},
     true,
     {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG"}},
    {"last file missing",
     "R/Day1/IMG_0002.JPG",
     "R/Day2/IMG_9999.JPG",
     u"*.jpg,*.mov",
     {},
     true,
     kFromSecondToEnd},
    {"last file before the first",
     "R/Day1/IMG_0002.JPG",
     "R/Day1/IMG_0001.JPG",
     u"*.jpg,*.mov",
     {},
     true,
     kFromSecondToEnd},
    {"last file under another root",
     "R/Day1/IMG_0002.JPG",
     "S/Day2/IMG_0004.JPG",
     u"*.jpg,*.mov",
     {},
     false,
     {}},
    {"first file without a folder", "IMG_0002.JPG", "", u"*.jpg", {}, false, {}},
    {"last file without a folder", "R/Day1/IMG_0002.JPG", "IMG_0004.JPG", u"*.jpg", {}, false, {}},
    {"no first file", "", "", u"*.jpg", {}, false, {}},
    {"first file in the root folder", "/IMG_0002.JPG", "", u"*.jpg", {}, false, {}},
    {"space after the comma",
     "R/Day1/IMG_0002.JPG",
     "",
     u"*.jpg, *.mov",
     {"R/Day2/ x.mov"},
     true,
     {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/ x.mov", "Day2/IMG_0004.JPG",
      "Day3/IMG_0006.JPG"}},
    {"two patterns matching the same files",
     "R/Day1/IMG_0002.JPG",
     "",
     u"*.jpg,*.*",
     {},
     true,
     {"Day1/IMG_0002.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day1/IMG_0003.JPG",
      "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG",
      "Day3/IMG_0006.JPG"}},
    {"empty patterns dropped",
     "R/Day1/IMG_0002.JPG",
     "",
     u";;*.MOV||",
     {},
     true,
     {"Day2/CLIP_0005.MOV"}},
    {"mask of a comma only", "R/Day1/IMG_0002.JPG", "", u",", {}, true, {}},
    {"nothing matches", "R/Day1/IMG_0002.JPG", "", u"*.png", {}, true, {}},
    {"folders matching the mask are not files",
     "R/Day2/CLIP_0005.MOV",
     "",
     u"*.*",
     {"R/Day2/EXTRA.JPG/"},
     true,
     {"Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}},
    {"subfolders filtered by exact order", "R/day1/IMG_0002.JPG", "", u"*.jpg,*.mov", {}, true, {}},
    {"start test in upper-case order",
     "R/Day1/IMG_0001.JPG",
     "R/Day2/IMG_0004.JPG",
     u"*.jpg",
     {"R/Day1/IMGA.JPG"},
     true,
     {"Day1/IMG_0001.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/IMG_0004.JPG"}},
    {"separator takes part in the order",
     "R/Day1/IMG_0002.JPG",
     "",
     u"*.jpg,*.mov",
     {"R/Day1-2/IMG_0100.JPG"},
     true,
     kFromSecondToEnd},
    {"a subfolder named like another and more comes first when the rest sorts before the "
     "separator",
     "R/Day0/IMG_0000.JPG",
     "",
     u"*.jpg",
     {"R/Day1-2/IMG_0100.JPG"},
     true,
     {"Day1-2/IMG_0100.JPG", "Day1/IMG_0001.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
      "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}},
    {"subfolders differing only in case have their files interleaved",
     "R/DAY1/IMG_0001.JPG",
     "R/DAY1/IMG_0004.JPG",
     u"*.jpg",
     {"R/DAY1/IMG_0002.JPG", "R/DAY1/IMG_0004.JPG"},
     true,
     {"Day1/IMG_0001.JPG", "DAY1/IMG_0002.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
      "DAY1/IMG_0004.JPG"}},
    {"names differing only in case in their exact order",
     "R/Day3/IMG_0006.JPG",
     "",
     u"*.jpg",
     {"R/Day3/img_0006.jpg", "R/Day3/Img_0006.jpg"},
     true,
     {"Day3/IMG_0006.JPG", "Day3/Img_0006.jpg", "Day3/img_0006.jpg"}},
};

// The tree every case starts from: R holds Day1 to Day3 and a file of its own; S is a second
// source root.
void AddCommonTree(const fixtures::TempTree& tree) {
    for (const char* file : {"R/Day1/IMG_0001.JPG", "R/Day1/IMG_0002.JPG", "R/Day1/IMG_0003.JPG",
                             "R/Day2/IMG_0004.JPG", "R/Day2/CLIP_0005.MOV", "R/Day3/IMG_0006.JPG",
                             "R/OLD.JPG", "S/Day2/IMG_0004.JPG"})
        tree.AddFile(file);
}

std::u16string PathIn(const fixtures::TempTree& tree, std::string_view path) {
    return path.starts_with("R/") || path.starts_with("S/") ? tree.U16(path) : Ascii(path);
}

// The cases whose names differ only in letter case need a file system that holds such names
// apart, which Windows' do not.
bool NeedsNamesApartByCase(const RangeCase& c) {
    return std::string_view(c.name).find("differing only in case") != std::string_view::npos;
}

bool HoldsNamesApartByCase(const fixtures::TempTree& tree) {
    tree.AddFile("probe/a");
    return !tree.Exists("probe/A");
}

// Each case twice: in one call, and cut from a listing of the first file and the mask.
TEST(FileRange, SelectsTheRun) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        fixtures::TempTree tree;
        if (NeedsNamesApartByCase(c) && !HoldsNamesApartByCase(tree))
            continue;
        AddCommonTree(tree);
        for (std::string_view extra : c.extraFiles) {
            if (extra.ends_with('/'))
                tree.AddFolder(extra);
            else
                tree.AddFile(extra);
        }
        const std::u16string firstFile = PathIn(tree, c.firstFile);
        const std::u16string lastFile = PathIn(tree, c.lastFile);
        const FileRange ranges[] = {
            BuildFileRange(firstFile, lastFile, c.mask),
            SelectFileRange(ListFileRange(firstFile, c.mask), lastFile),
        };

        std::vector<std::u16string> expected;
        for (std::string_view entry : c.entries)
            expected.push_back(Entry(entry));
        for (const FileRange& range : ranges) {
            EXPECT_EQ(range.bRangeFormed, c.formed);
            EXPECT_EQ(range.arrEntries, expected);
            EXPECT_EQ(range.strLastListed, expected.empty() ? u"" : expected.back());
            EXPECT_EQ(range.strSourceRoot, c.formed ? tree.U16("R") : u"");
        }
    }
}

// More subfolders than the listing has threads, each with files that sort differently by case
// and by number: every file once, in list order, however the threads share out the folders.
TEST(FileRange, ManySubfoldersKeepTheirOrder) {
    fixtures::TempTree tree;
    std::vector<std::u16string> expected;
    for (int folder = 10; folder < 60; ++folder) {
        const std::string name = "Day" + std::to_string(folder);
        // The digit sorts before the underscore.
        for (const char* file : {"A2.JPG", "a_1.jpg", "b.jpg"}) {
            tree.AddFile("R/" + name + "/" + file);
            expected.push_back(Entry(name + "/" + file));
        }
        tree.AddFile("R/" + name + "/notes.txt");
    }
    const FileRange range = BuildFileRange(tree.U16("R/Day10/A2.JPG"), u"", u"*.jpg");
    EXPECT_EQ(range.arrEntries, expected);
}

TEST(FileRange, PatternTooLongForAPathFindsNothing) {
    fixtures::TempTree tree;
    AddCommonTree(tree);
    // Would match every file, but the folder joined with it exceeds the path limit.
    const std::u16string mask = u"*.mov," + std::u16string(4100, u'*');
    const FileRange range = BuildFileRange(tree.U16("R/Day1/IMG_0001.JPG"), u"", mask);
    EXPECT_TRUE(range.bRangeFormed);
    EXPECT_EQ(range.arrEntries, std::vector<std::u16string>{Entry("Day2/CLIP_0005.MOV")});
}

TEST(FileRange, MissingSourceRootGivesAFormedEmptyRange) {
    fixtures::TempTree tree;
    const FileRange range = BuildFileRange(tree.U16("gone/Day1/IMG_0001.JPG"), u"", u"*.*");
    EXPECT_TRUE(range.bRangeFormed);
    EXPECT_TRUE(range.arrEntries.empty());
    EXPECT_EQ(range.strSourceRoot, tree.U16("gone"));
}

// Cards written under another code page: a folder or file whose name is not UTF-8 stays in the
// run under a text that leads back to its exact bytes, and two such names stay two entries.
TEST(FileRange, NamesThatAreNotUtf8StayInTheRun) {
#ifdef _WIN32
    GTEST_SKIP() << "file names are UTF-16 here, not bytes";
#endif
    fixtures::TempTree tree;
    AddCommonTree(tree);
    for (const char* file : {"R/Day2 \xE9t\xE9/IMG_\xE9.JPG", "R/Day2 \xE9t\xE9/IMG_\xE8.JPG",
                             "R/Day3/IMG_0007\xFF.JPG"})
        tree.AddFile(file);
    const std::vector<std::u16string> toTheEnd = {u"Day1/IMG_0002.JPG",
                                                  u"Day1/IMG_0003.JPG",
                                                  u"Day2 \xDCE9t\xDCE9/IMG_\xDCE8.JPG",
                                                  u"Day2 \xDCE9t\xDCE9/IMG_\xDCE9.JPG",
                                                  u"Day2/CLIP_0005.MOV",
                                                  u"Day2/IMG_0004.JPG",
                                                  u"Day3/IMG_0006.JPG",
                                                  u"Day3/IMG_0007\xDCFF.JPG"};

    const FileRange range = BuildFileRange(tree.U16("R/Day1/IMG_0002.JPG"), u"", u"*.jpg,*.mov");
    EXPECT_EQ(range.arrEntries, toTheEnd);
    for (const std::u16string& entry : range.arrEntries) {
        EXPECT_TRUE(platform::PathExists(platform::JoinPath(range.strSourceRoot, entry)))
            << platform::ToUtf8(entry);
    }

    const FileRange stopped = BuildFileRange(tree.U16("R/Day1/IMG_0002.JPG"),
                                             tree.U16("R/Day2 \xE9t\xE9/IMG_\xE8.JPG"), u"*.jpg");
    EXPECT_EQ(stopped.arrEntries,
              std::vector<std::u16string>(toTheEnd.begin(), toTheEnd.begin() + 3));
    const FileRange started = BuildFileRange(tree.U16("R/Day3/IMG_0007\xFF.JPG"), u"", u"*.jpg");
    EXPECT_EQ(started.arrEntries, std::vector<std::u16string>{toTheEnd.back()});
}

// What may stand in a source folder besides regular files and real folders, none of it part of
// a run; false when it cannot be made here (links on Windows for most users, pipes there at all).
struct NotInARun {
    const char* name;
    bool (*make)(const fixtures::TempTree& tree);
};

const NotInARun kNotInARun[] = {
    {"LinkToAFile",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink(tree.Path("R/Day1/IMG_0003.JPG"),
                                                tree.Path("R/Day2/IMG_0005.JPG"));
     }},
    {"RelativeLinkToAFile",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink("IMG_0003.JPG", tree.Path("R/Day1/IMG_0003B.JPG"));
     }},
    {"DanglingLink",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink("nowhere", tree.Path("R/Day3/IMG_0007.JPG"));
     }},
    {"Pipe",
     [](const fixtures::TempTree& tree) {
         return platform_test::MakePipe(tree.Path("R/Day2/x.JPG"));
     }},
    {"LinkToAFolderElsewhere",
     [](const fixtures::TempTree& tree) {
         tree.AddFile("elsewhere/IMG_0008.JPG");
         return platform_test::MakeSymbolicLink(tree.Path("elsewhere"), tree.Path("R/Day2b"));
     }},
    {"LinkToASourceFolder", [](const fixtures::TempTree& tree) {
         return platform_test::MakeSymbolicLink("Day1", tree.Path("R/Day4"));
     }}};

void PrintTo(const NotInARun& c, std::ostream* out) {
    *out << c.name;
}

class FileRangeNotInARun : public testing::TestWithParam<NotInARun> {};

TEST_P(FileRangeNotInARun, IsNotListed) {
    fixtures::TempTree tree;
    AddCommonTree(tree);
    if (!GetParam().make(tree))
        GTEST_SKIP() << "cannot be made here";

    const FileRange range = BuildFileRange(tree.U16("R/Day1/IMG_0002.JPG"), u"", u"*.jpg,*.mov");

    std::vector<std::u16string> expected;
    expected.reserve(kFromSecondToEnd.size());
    for (std::string_view entry : kFromSecondToEnd)
        expected.push_back(Entry(entry));
    EXPECT_EQ(range.arrEntries, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileRangeNotInARun, testing::ValuesIn(kNotInARun),
                         [](const testing::TestParamInfo<NotInARun>& tested) {
                             return std::string(tested.param.name);
                         });

// A first file that is no part of a run still marks by its name where the run starts; a last
// file that is none is as one that is missing: the run goes on to the end.
TEST(FileRange, AFirstOrLastFileThatIsALinkIsANamePositionOnly) {
    fixtures::TempTree tree;
    AddCommonTree(tree);
    if (!platform_test::MakeSymbolicLink("IMG_0002.JPG", tree.Path("R/Day1/IMG_0002B.JPG")) ||
        !platform_test::MakeSymbolicLink("IMG_0004.JPG", tree.Path("R/Day2/IMG_0004B.JPG")))
        GTEST_SKIP() << "no symbolic links here";

    const FileRange range = BuildFileRange(tree.U16("R/Day1/IMG_0002B.JPG"),
                                           tree.U16("R/Day2/IMG_0004B.JPG"), u"*.jpg,*.mov");

    EXPECT_EQ(range.arrEntries, (std::vector<std::u16string>{
                                    Entry("Day1/IMG_0003.JPG"), Entry("Day2/CLIP_0005.MOV"),
                                    Entry("Day2/IMG_0004.JPG"), Entry("Day3/IMG_0006.JPG")}));
}

} // namespace
