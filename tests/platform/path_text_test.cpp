#include "platform/path_text.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    std::u16string_view path;
    std::u16string_view finalComponent;
    std::u16string_view stripped;
};

class PathTextTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, FinalComponentAndStrip) {
    const PathCase& c = GetParam();
    EXPECT_EQ(platform::FinalComponent(c.path), c.finalComponent);
    EXPECT_EQ(platform::StripFinalComponent(c.path), c.stripped);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathTextTest,
    testing::Values(PathCase{u"/photos/Day1/IMG_0001.JPG", u"IMG_0001.JPG", u"/photos/Day1"},
                    PathCase{u"/photos/Day1", u"Day1", u"/photos"}, PathCase{u"/a", u"a", u"/"},
                    PathCase{u"/", u"/", u"/"}, PathCase{u"a", u"a", u""}, PathCase{u"", u"", u""},
                    PathCase{u"a/b", u"b", u"a"}, PathCase{u"a/b/", u"b/", u"a"},
                    PathCase{u"a//b", u"b", u"a"}, PathCase{u"//a", u"a", u"/"},
                    PathCase{u"/Fotos/\u00c4\u65e5/\U0001F600.jpg", u"\U0001F600.jpg",
                             u"/Fotos/\u00c4\u65e5"}));

struct JoinCase {
    std::u16string_view folder;
    std::u16string_view name;
    std::u16string_view joined;
};

class JoinPathTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsWithExactlyOneSeparator) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(platform::JoinPath(c.folder, c.name), c.joined);
}

INSTANTIATE_TEST_SUITE_P(
    Joins, JoinPathTest,
    testing::Values(JoinCase{u"a", u"b", u"a/b"}, JoinCase{u"a/", u"b", u"a/b"},
                    JoinCase{u"a", u"/b", u"a/b"}, JoinCase{u"a//", u"//b", u"a/b"},
                    JoinCase{u"/", u"b", u"/b"}, JoinCase{u"/out", u"", u"/out"},
                    JoinCase{u"/out/", u"", u"/out/"}, JoinCase{u"", u"b", u"b"},
                    JoinCase{u"/root", u"Day1/IMG.JPG", u"/root/Day1/IMG.JPG"}));

} // namespace
