// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/continuation.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <gtest/gtest.h>

namespace {

using settings::ContinueFromLastFile;

class ContinuationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.AddFile("Photos/Day1/IMG_0001.JPG");
        m_tree.AddFile("Photos/Day2/IMG_0004.JPG");
        m_tree.AddFile("Photos/Day2/img_0005.jpg");
        m_tree.AddFile("Photos/Day2/IMG_0005.XMP");
        m_tree.AddFile("Photos/Day2/README");
        m_tree.AddFolder("Photos/Day2/IMG_0006.JPG"); // a folder is never the next file
        m_tree.AddFile("Photos/Day3/IMG_0007.JPG");
    }

    // The first and last file after the continuation, starting from a first file of Day1.
    std::pair<std::u16string, std::u16string> Continue(std::u16string lastFile) const {
        std::u16string firstFile = m_tree.U16("Photos/Day1/IMG_0001.JPG");
        ContinueFromLastFile(firstFile, lastFile);
        return {firstFile, lastFile};
    }

    fixtures::TempTree m_tree;
};

TEST_F(ContinuationTest, TheFollowingFileOfAnyTypeStartsTheNextRun) {
    struct Case {
        const char* lastFile;
        const char* expectedFirst;
    };
    const Case cases[] = {
        {"Photos/Day2/IMG_0004.JPG", "Photos/Day2/img_0005.jpg"},
        {"Photos/Day2/img_0004.jpg", "Photos/Day2/img_0005.jpg"}, // letter case apart
        {"Photos/Day2/IMG_0005.jpg", "Photos/Day2/IMG_0005.XMP"}, // the mask plays no part
        {"Photos/Day2/IMG_0005.XMP", "Photos/Day2/README"},
    };
    for (const Case& c : cases) {
        const auto [first, last] = Continue(m_tree.U16(c.lastFile));
        EXPECT_EQ(first, m_tree.U16(c.expectedFirst)) << c.lastFile;
        EXPECT_EQ(last, u"") << c.lastFile;
    }
}

// The next run starts at a file that can be part of one: a link or a pipe after the last file
// is passed over as a folder is.
TEST_F(ContinuationTest, ALinkOrAPipeIsNeverTheNextFile) {
    const bool linked =
        platform_test::MakeSymbolicLink("IMG_0004.JPG", m_tree.Path("Photos/Day2/IMG_0004B.JPG"));
    const bool piped = platform_test::MakePipe(m_tree.Path("Photos/Day2/IMG_0004C.JPG"));
    if (!linked && !piped)
        GTEST_SKIP() << "neither links nor pipes can be made here";

    const auto [first, last] = Continue(m_tree.U16("Photos/Day2/IMG_0004.JPG"));

    EXPECT_EQ(first, m_tree.U16("Photos/Day2/img_0005.jpg"));
    EXPECT_EQ(last, u"");
}

TEST_F(ContinuationTest, BothStayWhenNothingFollowsOrNothingMatches) {
    const std::u16string root = m_tree.U16("Photos");
    const std::u16string cases[] = {
        m_tree.U16("Photos/Day2/README"),       // the final file of its folder
        m_tree.U16("Photos/Day3/IMG_0007.JPG"), // the only file of its folder
        m_tree.U16("Photos/Day2/IMG_0004.JP"),  // not in the folder
        m_tree.U16("Photos/Gone/IMG_0004.JPG"), // the folder is missing
        root + u"/./Day2/IMG_0004.JPG",         // not in plain absolute form
        root + u"//Day2/IMG_0004.JPG",
        m_tree.U16("Photos/Day2/IMG_0004.JPG/"),
        u"Photos/Day2/IMG_0004.JPG", // relative
        u"IMG_0004.JPG",
    };
    for (const std::u16string& lastFile : cases) {
        const auto [first, last] = Continue(lastFile);
        EXPECT_EQ(first, m_tree.U16("Photos/Day1/IMG_0001.JPG"));
        EXPECT_EQ(last, lastFile);
    }
}

TEST_F(ContinuationTest, AnEmptyLastFileChangesNothing) {
    std::u16string firstFile = u"/anything";
    std::u16string lastFile;
    ContinueFromLastFile(firstFile, lastFile);
    EXPECT_EQ(firstFile, u"/anything");
    EXPECT_EQ(lastFile, u"");
}

} // namespace
