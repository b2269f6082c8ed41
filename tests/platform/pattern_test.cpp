// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the wildcard matching of file names and the test for the two dot entries. A table pairs a
// name with a pattern and the expected answer, and a parameterised suite runs each row as its own
// test. The rows cover letter case, runs taken by a star, single characters, surrogate pairs and
// the special pattern of star, dot, star. The dot entries need no table and have a plain test.
struct PatternCase {
    const char* name;
    std::u16string_view file;
    std::u16string_view pattern;
    // The pattern has to cover the whole name: abc is refused by ab, and a.jpg.xmp by *.jpg.
    bool matches;
};

// clang-format off
const PatternCase kPatternCases[] = {
    // ASCII letters fold both ways, nothing else does
    {"LowerPatternTakesUpperName",  u"IMG_0001.JPG", u"*.jpg",      true},
    {"UpperPatternTakesLowerName",  u"img_0001.jpg", u"*.JPG",      true},
    {"MixedCaseName",               u"clip.Mov",     u"*.mov",      true},
    {"LettersBeyondAsciiDoNotFold", u"\u00c4.jpg",   u"\u00e4.jpg", false},
    {"LongerExtension",             u"a.jpeg",       u"*.jpg",      false},
    {"MoreAfterTheExtension",       u"a.jpg.xmp",    u"*.jpg",      false},
    // '*' any run, empty included
    {"StarTakesAnEmptyRun",         u".jpg",         u"*.jpg",      true},
    {"StarAlone",                   u"anything",     u"*",          true},
    {"StarTriesLaterStarts",        u"abcabd",       u"*abd",       true},
    {"TailLongerThanTheName",       u"jpg",          u"*.jpg",      false},
    {"StarThenQuestionMark",        u"ab.jpg",       u"*?.jpg",     true},
    // '*' takes whole characters, so a tail cannot begin inside a surrogate pair
    {"TailInsideASurrogatePair",    u"\U0001F600",   u"*\xDE00",    false},
    {"TwoStars",                    u"aXbXc",        u"a*b*c",      true},
    {"TwoStarsWithoutTheEnd",       u"aXbX",         u"a*b*c",      false},
    {"DoubledStar",                 u"abc",          u"a**c",       true},
    // '?' exactly one character; a surrogate pair is one character
    {"QuestionMarkTakesOne",        u"IMG_1.JPG",    u"IMG_?.JPG",  true},
    {"QuestionMarkRefusesTwo",      u"IMG_12.JPG",   u"IMG_?.JPG",  false},
    {"QuestionMarkRefusesNone",     u"IMG_.JPG",     u"IMG_?.JPG",  false},
    {"QuestionMarkTakesAPair",      u"\U0001F600",   u"?",          true},
    {"QuestionMarkAloneRefusesTwo", u"ab",           u"?",          false},
    // "*.*" is every name, also one without a dot
    {"StarDotStarWithoutADot",      u"README",       u"*.*",        true},
    {"StarDotStarWithADot",         u"a.b",          u"*.*",        true},
    {"EmptyPattern",                u"x",            u"",           false},
    {"SameText",                    u"abc",          u"abc",        true},
    {"PatternShorterThanTheName",   u"abc",          u"ab",         false},
};
// clang-format on

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.name;
}

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Matches) {
    const PatternCase& c = GetParam();
    // A star must be able to try again further on. For abcabd against *abd, an empty run fails at
    // the c, and only a run of abc leaves abd for the tail.
    EXPECT_EQ(platform::MatchesPattern(c.file, c.pattern), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Table, PatternTest, testing::ValuesIn(kPatternCases),
                         [](const testing::TestParamInfo<PatternCase>& tested) {
                             // Becomes part of the test's name, so a new row needs a unique name
                             // of letters, digits or underscores.
                             return std::string(tested.param.name);
                         });

// The parameterised tests are registered under Table/PatternTest, so this plain test can share the
// suite name without mixing fixtures.
TEST(PatternTest, DotEntries) {
    EXPECT_TRUE(platform::IsDotEntry(u"."));
    EXPECT_TRUE(platform::IsDotEntry(u".."));
    // The whole name counts, not its beginning: three dots, or a dot followed by text, make an
    // ordinary name that a search must not drop.
    EXPECT_FALSE(platform::IsDotEntry(u"..."));
    EXPECT_FALSE(platform::IsDotEntry(u".hidden"));
    EXPECT_FALSE(platform::IsDotEntry(u""));
}

} // namespace
