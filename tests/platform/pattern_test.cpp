#include "platform/folder_search.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    std::u16string_view name;
    std::u16string_view pattern;
    bool matches;
};

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Matches) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternTest,
    testing::Values(
        // ASCII letters fold both ways, nothing else does
        PatternCase{u"IMG_0001.JPG", u"*.jpg", true}, PatternCase{u"img_0001.jpg", u"*.JPG", true},
        PatternCase{u"clip.Mov", u"*.mov", true}, PatternCase{u"\u00c4.jpg", u"\u00e4.jpg", false},
        PatternCase{u"a.jpeg", u"*.jpg", false}, PatternCase{u"a.jpg.xmp", u"*.jpg", false},
        // '*' any run, empty included
        PatternCase{u".jpg", u"*.jpg", true}, PatternCase{u"anything", u"*", true},
        PatternCase{u"abcabd", u"*abd", true}, PatternCase{u"aXbXc", u"a*b*c", true},
        PatternCase{u"aXbX", u"a*b*c", false}, PatternCase{u"abc", u"a**c", true},
        // '?' exactly one character; a surrogate pair is one character
        PatternCase{u"IMG_1.JPG", u"IMG_?.JPG", true},
        PatternCase{u"IMG_12.JPG", u"IMG_?.JPG", false},
        PatternCase{u"IMG_.JPG", u"IMG_?.JPG", false}, PatternCase{u"\U0001F600", u"?", true},
        PatternCase{u"ab", u"?", false},
        // "*.*" is every name, also one without a dot
        PatternCase{u"README", u"*.*", true}, PatternCase{u"a.b", u"*.*", true},
        PatternCase{u"x", u"", false}, PatternCase{u"abc", u"abc", true},
        PatternCase{u"abc", u"ab", false}));

TEST(PatternTest, DotEntries) {
    EXPECT_TRUE(platform::IsDotEntry(u"."));
    EXPECT_TRUE(platform::IsDotEntry(u".."));
    EXPECT_FALSE(platform::IsDotEntry(u"..."));
    EXPECT_FALSE(platform::IsDotEntry(u".hidden"));
    EXPECT_FALSE(platform::IsDotEntry(u""));
}

} // namespace
