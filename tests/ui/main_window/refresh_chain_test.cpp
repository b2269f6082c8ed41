#include "tests/fixtures/temp_tree.h"
#include "ui/main_window/refresh_chain.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Entries = std::vector<std::u16string>;

class RefreshChainTest : public testing::Test {
protected:
    void SetUp() override {
        m_tree.AddFile("R/Day1/IMG_0001.JPG");
        m_tree.AddFile("R/Day2/IMG_0002.JPG");
    }

    std::u16string First() const { return m_tree.U16("R/Day1/IMG_0001.JPG"); }

    fixtures::TempTree m_tree;
    const int m_window = 0;
    const int m_otherWindow = 0;
};

// The links of a chain share what the first of them read, however the folders change
// meanwhile; the rows are filled once, when the owner goes; the next chain reads afresh.
TEST_F(RefreshChainTest, OneReadingAndOneFillPerChain) {
    std::vector<Entries> fills;
    {
        CRefreshChain owner(&m_window);
        EXPECT_EQ(owner.ListingOf(First(), u"*.jpg").arrEntries,
                  (Entries{u"Day1/IMG_0001.JPG", u"Day2/IMG_0002.JPG"}));
        m_tree.AddFile("R/Day2/IMG_0003.JPG");
        {
            CRefreshChain link(&m_window);
            EXPECT_EQ(link.ListingOf(First(), u"*.jpg").arrEntries.size(), 2u);
            link.FillRowsAtEnd([&](CRefreshChain& chain) {
                fills.push_back(chain.RangeOf(First(), u"", u"*.jpg").arrEntries);
            });
        }
        EXPECT_TRUE(fills.empty());
    }
    EXPECT_EQ(fills, (std::vector<Entries>{{u"Day1/IMG_0001.JPG", u"Day2/IMG_0002.JPG"}}));

    CRefreshChain next(&m_window);
    EXPECT_EQ(next.ListingOf(First(), u"*.jpg").arrEntries.size(), 3u);
}

// A listing serves only the first file and mask it was read for.
TEST_F(RefreshChainTest, OtherTextsAreReadOfTheirOwn) {
    CRefreshChain chain(&m_window);
    EXPECT_EQ(chain.ListingOf(First(), u"*.jpg").arrEntries.size(), 2u);
    m_tree.AddFile("R/Day2/IMG_0003.JPG");
    EXPECT_EQ(chain.RangeOf(First(), m_tree.U16("R/Day2/IMG_0003.JPG"), u"*.JPG").arrEntries,
              (Entries{u"Day1/IMG_0001.JPG", u"Day2/IMG_0002.JPG", u"Day2/IMG_0003.JPG"}));
    EXPECT_EQ(chain.ListingOf(m_tree.U16("R/Day1/IMG_0000.JPG"), u"*.jpg").arrEntries.size(), 3u);
}

// The range is cut from the listing as BuildFileRange would cut it, the listing used up.
TEST_F(RefreshChainTest, RangesAreCutFromTheListing) {
    CRefreshChain chain(&m_window);
    chain.ListingOf(First(), u"*.jpg");
    const FileRange range = chain.RangeOf(First(), m_tree.U16("R/Day1/IMG_0001.JPG"), u"*.jpg");
    EXPECT_TRUE(range.bRangeFormed);
    EXPECT_EQ(range.arrEntries, Entries{u"Day1/IMG_0001.JPG"});
    EXPECT_EQ(range.strSourceRoot, m_tree.U16("R"));

    chain.ListingOf(First(), u"*.jpg");
    EXPECT_FALSE(chain.RangeOf(First(), m_tree.U16("S/Day1/IMG_0001.JPG"), u"*.jpg").bRangeFormed);
}

// A window refreshed inside another window's chain has a chain of its own.
TEST_F(RefreshChainTest, ChainsOfTwoWindowsStayApart) {
    std::vector<const int*> filled;
    {
        CRefreshChain owner(&m_window);
        owner.FillRowsAtEnd([&](CRefreshChain&) { filled.push_back(&m_window); });
        owner.ListingOf(First(), u"*.jpg");
        m_tree.AddFile("R/Day2/IMG_0003.JPG");
        {
            CRefreshChain other(&m_otherWindow);
            other.FillRowsAtEnd([&](CRefreshChain&) { filled.push_back(&m_otherWindow); });
            EXPECT_EQ(other.ListingOf(First(), u"*.jpg").arrEntries.size(), 3u);
        }
        EXPECT_EQ(filled, std::vector<const int*>{&m_otherWindow});
        CRefreshChain link(&m_window);
        EXPECT_EQ(link.ListingOf(First(), u"*.jpg").arrEntries.size(), 2u);
    }
    EXPECT_EQ(filled, (std::vector<const int*>{&m_otherWindow, &m_window}));
}

} // namespace
