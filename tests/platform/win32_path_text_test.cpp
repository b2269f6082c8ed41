// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the path functions on Windows paths as text: splitting off the final component, telling
// full qualification, joining, and the lexical absolute form. Each table pairs an input with its
// exact result, and one test walks through it. Printable only labels the failing case: it cuts
// every UTF-16 unit down to one char, so text beyond ASCII is not shown faithfully, while the
// comparisons use the full text.
std::string Printable(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

struct PathCase {
    std::u16string_view path;
    // A path that is only a root is its own final component, and a trailing separator stays with
    // the name: "C:\Day1\" gives "Day1\".
    std::u16string_view finalComponent;
    // The root keeps its separator ("C:\Day1" gives "C:\"), other folders lose theirs
    // ("C:\Photos\Day1" gives "C:\Photos"). A root gives itself back, so a loop that climbs this
    // way must stop once the text no longer changes. A bare name leaves nothing.
    std::u16string_view stripped;
    bool fullyQualified;
};

// Drive roots, the current folder of a drive ("C:"), the current drive's root ("\"), server
// shares, the long-path prefix and trailing separators; "/" parts a path as "\" does.
const PathCase kPathCases[] = {
    {u"C:\\Photos\\Day1\\IMG_0001.JPG", u"IMG_0001.JPG", u"C:\\Photos\\Day1", true},
    {u"C:\\Photos\\Day1", u"Day1", u"C:\\Photos", true},
    {u"C:\\Day1", u"Day1", u"C:\\", true},
    {u"C:\\Day1\\", u"Day1\\", u"C:\\", true},
    {u"C:\\", u"C:\\", u"C:\\", true},
    {u"C:\\\\", u"C:\\\\", u"C:\\", true},
    {u"c:/Photos/Day1", u"Day1", u"c:/Photos", true},
    {u"C:", u"C:", u"C:", false},
    {u"C:Day1", u"Day1", u"C:", false},
    {u"C:Day1\\IMG.JPG", u"IMG.JPG", u"C:Day1", false},
    {u"\\\\server\\share", u"\\\\server\\share", u"\\\\server\\share", true},
    {u"\\\\server\\share\\", u"\\\\server\\share\\", u"\\\\server\\share\\", true},
    {u"\\\\server\\share\\Day1", u"Day1", u"\\\\server\\share\\", true},
    {u"\\\\server\\share\\Day1\\IMG.JPG", u"IMG.JPG", u"\\\\server\\share\\Day1", true},
    {u"\\\\server", u"\\\\server", u"\\\\server", true},
    {u"\\\\?\\C:\\Day1", u"Day1", u"\\\\?\\C:\\", true},
    {u"\\Day1", u"Day1", u"\\", false},
    {u"\\", u"\\", u"\\", false},
    {u"Day1\\IMG.JPG", u"IMG.JPG", u"Day1", false},
    {u"Day1\\\\IMG.JPG", u"IMG.JPG", u"Day1", false},
    {u"Day1\\", u"Day1\\", u"", false},
    {u"IMG.JPG", u"IMG.JPG", u"", false},
    {u"", u"", u"", false},
    {u"C:\\Fotos\\\u00c4\u65e5\\\U0001F600.jpg", u"\U0001F600.jpg", u"C:\\Fotos\\\u00c4\u65e5",
     true},
};

TEST(Win32PathText, RootsComponentsAndQualification) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(Printable(c.path));
        EXPECT_EQ(platform::FinalComponent(c.path), c.finalComponent);
        EXPECT_EQ(platform::StripFinalComponent(c.path), c.stripped);
        EXPECT_EQ(platform::IsFullyQualified(c.path), c.fullyQualified);
    }
}

struct JoinCase {
    std::u16string_view folder;
    std::u16string_view name;
    std::u16string_view joined;
};

// A bare "C:" is joined as the drive's root, not as its current folder. Separators that meet at
// the seam become one backslash, also in "C:/out/", whose earlier slash stays. An empty name or
// folder adds no separator.
const JoinCase kJoinCases[] = {
    {u"C:\\", u"Day1", u"C:\\Day1"},
    {u"C:", u"Day1", u"C:\\Day1"},
    {u"C:\\out", u"2013\\2013-05-04", u"C:\\out\\2013\\2013-05-04"},
    {u"C:\\out\\", u"\\IMG.JPG", u"C:\\out\\IMG.JPG"},
    {u"C:/out/", u"IMG.JPG", u"C:/out\\IMG.JPG"},
    {u"\\\\server\\share", u"Day1", u"\\\\server\\share\\Day1"},
    {u"\\\\server\\share\\", u"Day1", u"\\\\server\\share\\Day1"},
    {u"C:\\out\\", u"", u"C:\\out\\"},
    {u"", u"IMG.JPG", u"IMG.JPG"},
};

TEST(Win32PathText, JoinsWithOneBackslash) {
    for (const JoinCase& c : kJoinCases) {
        SCOPED_TRACE(Printable(c.folder) + " + " + Printable(c.name));
        EXPECT_EQ(platform::JoinPath(c.folder, c.name), c.joined);
    }
}

// In "C:\Photos\.\Day1\..\Day2" the dot is dropped and ".." takes Day1 away, which leaves
// "C:\Photos\Day2". At the root ".." has nothing to take, and a share belongs to its root, so
// "\\server\share\..\Day1" keeps share. Slashes become backslashes, and doubled or trailing
// separators go, except the root's own.
struct AbsoluteCase {
    std::u16string_view path;
    std::u16string_view absolute;
};

// The root stays whatever the components do; a path that hangs on a current folder has none.
const AbsoluteCase kAbsoluteCases[] = {
    {u"C:\\Photos\\.\\Day1\\..\\Day2", u"C:\\Photos\\Day2"},
    {u"C:\\..\\..\\Day1", u"C:\\Day1"},
    {u"C:\\Photos\\\\Day1\\", u"C:\\Photos\\Day1"},
    {u"C:/Photos/Day1", u"C:\\Photos\\Day1"},
    {u"C:\\", u"C:\\"},
    {u"\\\\server\\share\\..\\Day1", u"\\\\server\\share\\Day1"},
    {u"C:Photos", u""},
    {u"\\Photos", u""},
    {u"Photos\\Day1", u""},
};

TEST(Win32PathText, AbsoluteFormKeepsTheRoot) {
    for (const AbsoluteCase& c : kAbsoluteCases) {
        SCOPED_TRACE(Printable(c.path));
        EXPECT_EQ(platform::LexicallyAbsolutePath(c.path), c.absolute);
    }
}

} // namespace
