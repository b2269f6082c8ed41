// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the text handling of paths: splitting off the last component, and joining a folder and a
// name. Two tables drive two parameterised suites, one test per row, and each test compares the
// returned text with the row's. No file is touched, so the paths need not exist. The rows dwell on
// roots, empty parts, and missing or repeated separators.
struct PathCase {
    const char* name;
    std::u16string_view path;
    // A trailing separator stays with the component: a/b/ gives b/, neither b nor an empty text.
    // The root is its own final component.
    std::u16string_view finalComponent;
    // The separators before the final component go too, so a//b gives a. The root's separator
    // stays, as in /a giving /, and a bare name leaves an empty text.
    std::u16string_view stripped;
};

// clang-format off
const PathCase kPathCases[] = {
    {"FileInAFolder",     u"/photos/Day1/IMG_0001.JPG", u"IMG_0001.JPG", u"/photos/Day1"},
    {"FolderInAFolder",   u"/photos/Day1",              u"Day1",         u"/photos"},
    {"EntryOfTheRoot",    u"/a",                        u"a",            u"/"},
    {"RootAlone",         u"/",                         u"/",            u"/"},
    {"NameAlone",         u"a",                         u"a",            u""},
    {"Empty",             u"",                          u"",             u""},
    {"Relative",          u"a/b",                       u"b",            u"a"},
    {"TrailingSeparator", u"a/b/",                      u"b/",           u"a"},
    {"DoubledSeparator",  u"a//b",                      u"b",            u"a"},
    {"DoubledRoot",       u"//a",                       u"a",            u"/"},
    {"BeyondAscii",       u"/Fotos/\u00c4\u65e5/\U0001F600.jpg", u"\U0001F600.jpg",
                          u"/Fotos/\u00c4\u65e5"},
};
// clang-format on

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathTextTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, FinalComponentAndStrip) {
    const PathCase& c = GetParam();
    EXPECT_EQ(platform::FinalComponent(c.path), c.finalComponent);
    // Both functions get the same path, so a row also shows how they divide it between them.
    EXPECT_EQ(platform::StripFinalComponent(c.path), c.stripped);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTextTest, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& tested) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(tested.param.name);
                         });

// An empty part adds no separator: an empty folder gives just the name, and an empty name gives
// the folder exactly as it was, with or without its trailing separator.
struct JoinCase {
    const char* name;
    std::u16string_view folder;
    std::u16string_view file;
    std::u16string_view joined;
};

// clang-format off
const JoinCase kJoinCases[] = {
    {"Plain",                      u"a",     u"b",            u"a/b"},
    {"FolderEndsInASeparator",     u"a/",    u"b",            u"a/b"},
    {"NameBeginsWithASeparator",   u"a",     u"/b",           u"a/b"},
    {"SeparatorsOnBothSides",      u"a//",   u"//b",          u"a/b"},
    {"IntoTheRoot",                u"/",     u"b",            u"/b"},
    {"EmptyName",                  u"/out",  u"",             u"/out"},
    {"EmptyNameKeepsTheSeparator", u"/out/", u"",             u"/out/"},
    {"EmptyFolder",                u"",      u"b",            u"b"},
    {"NameWithAFolder",            u"/root", u"Day1/IMG.JPG", u"/root/Day1/IMG.JPG"},
};
// clang-format on

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

class JoinPathTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsWithExactlyOneSeparator) {
    const JoinCase& c = GetParam();
    // Separators on both sides of the seam shrink to one, so a// and //b give a/b, while those
    // inside the name, as in Day1/IMG.JPG, remain.
    EXPECT_EQ(platform::JoinPath(c.folder, c.file), c.joined);
}

INSTANTIATE_TEST_SUITE_P(Joins, JoinPathTest, testing::ValuesIn(kJoinCases),
                         [](const testing::TestParamInfo<JoinCase>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
