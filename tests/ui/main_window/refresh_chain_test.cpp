// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/refresh_chain.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RefreshChainTest : public testing::Test {
protected:
    const int m_window = 0;
    const int m_otherWindow = 0;
};

// The rows are filled once, when the owner goes, by the step the last link gave; the next
// chain fills again.
TEST_F(RefreshChainTest, OneFillPerChainByTheLastStepGiven) {
    std::vector<std::string> fills;
    {
        CRefreshChain owner(&m_window);
        owner.FillRowsAtEnd([&] { fills.push_back("owner"); });
        {
            CRefreshChain link(&m_window);
            link.FillRowsAtEnd([&] { fills.push_back("link"); });
        }
        EXPECT_TRUE(fills.empty());
    }
    EXPECT_EQ(fills, std::vector<std::string>{"link"});

    {
        CRefreshChain next(&m_window);
        next.FillRowsAtEnd([&] { fills.push_back("next"); });
    }
    EXPECT_EQ(fills, (std::vector<std::string>{"link", "next"}));
}

// A window refreshed inside another window's chain has a chain of its own.
TEST_F(RefreshChainTest, ChainsOfTwoWindowsStayApart) {
    std::vector<const int*> filled;
    {
        CRefreshChain owner(&m_window);
        owner.FillRowsAtEnd([&] { filled.push_back(&m_window); });
        {
            CRefreshChain other(&m_otherWindow);
            other.FillRowsAtEnd([&] { filled.push_back(&m_otherWindow); });
        }
        EXPECT_EQ(filled, std::vector<const int*>{&m_otherWindow});
        CRefreshChain link(&m_window);
    }
    EXPECT_EQ(filled, (std::vector<const int*>{&m_otherWindow, &m_window}));
}

} // namespace
