// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/compare_strings.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(CompareStringsNoCase, FoldsOnlyAsciiLettersAndPutsPrefixesFirst) {
    struct Case {
        std::u16string_view left;
        std::u16string_view right;
        int sign;
    };
    const Case cases[] = {
        {u"abc", u"ABC", 0},
        {u"Day1", u"day2", -1},
        {u"IMG_0001", u"imga", -1}, // '_' sorts before every letter
        {u"Z", u"_", 1},
        {u"Day1/x", u"Day1-2/x", 1}, // '-' before the separator
        {u"ab", u"abc", -1},
        {u"", u"", 0},
        {u"", u"a", -1},
        {u"\u00c9", u"\u00e9", -1},    // no folding beyond ASCII
        {u"\uffff", u"\U0001F4F7", 1}, // units compare unsigned, not by code point
        {u"[", u"a", -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Sign(CompareStringsNoCase(cases[i].left, cases[i].right)), cases[i].sign);
        EXPECT_EQ(Sign(CompareStringsNoCase(cases[i].right, cases[i].left)), -cases[i].sign);
    }
}

} // namespace
