// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using platform::EntryKind;

// Checks how ListFolder and SearchFolder report names and kinds, match patterns and fail. Most
// tests build a temporary tree, run one search and turn the entries into a map by name, because
// the order of entries is not part of what is tested. A map hides duplicates, so several tests
// also compare the number of entries. Results are appended to the caller's vector, which is why
// some tests start with an entry already in it. Expectations for links and pipes depend on what
// the system let the fixture make.
std::map<std::u16string, EntryKind> ByName(const std::vector<platform::FolderEntry>& entries) {
    std::map<std::u16string, EntryKind> byName;
    for (const platform::FolderEntry& entry : entries)
        byName[entry.name] = entry.kind;
    return byName;
}

// Each test gets its own Day1 folder with five files and a subfolder, plus two links and a pipe
// where the system allows them. The counts and maps in the tests rest on exactly this content, so
// a new entry here changes them.
class FolderSearchTest : public testing::Test {
protected:
    void SetUp() override {
        tree.AddFile("Day1/IMG_0001.JPG", 1, 0);
        tree.AddFile("Day1/img_0002.jpg", 1, 0);
        tree.AddFile("Day1/clip.MOV", 1, 0);
        tree.AddFile("Day1/README", 1, 0);
        // The name mixes UTF-8 sequences of two, three and four bytes; the last one becomes a
        // surrogate pair in UTF-16, so a conversion that handles only single units would show.
        tree.AddFile("Day1/\xC3\x84rger-\xE6\x97\xA5-\xF0\x9F\x98\x80.jpg", 1, 0);
        // A folder with a picture's extension shows that a pattern goes by the name alone and that
        // the kind is still reported as a folder.
        tree.AddFolder("Day1/Sub.jpg");
        tree.AddFolder("Elsewhere");
        std::error_code linkError;
        std::filesystem::create_directory_symlink(tree.Path("Elsewhere"), tree.Path("Day1/linked"),
                                                  linkError);
        if (!linkError)
            std::filesystem::create_symlink("nowhere", tree.Path("Day1/dangling.jpg"), linkError);
        // One flag covers both links, because the second is tried only after the first succeeded
        // and shares its error code.
        linksMade = !linkError;
        pipeMade = platform_test::MakePipe(tree.Path("Day1/pipe.jpg"));
#ifndef _WIN32
        ASSERT_TRUE(linksMade) << linkError.message();
        ASSERT_TRUE(pipeMade);
#endif
    }

    // Windows makes links only for users it allows to and has no named pipes, so those cases
    // may not be there.
    void DropWhatWasNotMade(std::map<std::u16string, EntryKind>& expected) const {
        if (!linksMade) {
            expected.erase(u"linked");
            expected.erase(u"dangling.jpg");
        }
        if (!pipeMade)
            expected.erase(u"pipe.jpg");
    }

    fixtures::TempTree tree;
    bool linksMade = false;
    bool pipeMade = false;
};

// A link is a link, whatever it names: neither a folder nor a file of a run.
TEST_F(FolderSearchTest, ListsEveryEntryWithItsKind) {
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::ListFolder(tree.U16("Day1"), entries));

    std::map<std::u16string, EntryKind> expected = {
        {u".", EntryKind::Folder},
        {u"..", EntryKind::Folder},
        {u"IMG_0001.JPG", EntryKind::File},
        {u"img_0002.jpg", EntryKind::File},
        {u"clip.MOV", EntryKind::File},
        {u"README", EntryKind::File},
        {u"\u00c4rger-\u65e5-\U0001F600.jpg", EntryKind::File},
        {u"Sub.jpg", EntryKind::Folder},
        {u"linked", EntryKind::Other},
        {u"dangling.jpg", EntryKind::Other},
        {u"pipe.jpg", EntryKind::Other}};
    DropWhatWasNotMade(expected);
    EXPECT_EQ(ByName(entries), expected);
    // Two entries of one name would merge in the map; the count catches them.
    EXPECT_EQ(entries.size(), expected.size());
}

TEST_F(FolderSearchTest, SearchKeepsMatchesIgnoringCaseAndAppends) {
    std::vector<platform::FolderEntry> entries = {{u"earlier", EntryKind::File}};

    ASSERT_TRUE(platform::SearchFolder(tree.U16("Day1"), u"*.jpg", entries));

    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().name, u"earlier");
    // The earlier entry has to go before the comparison, since it is no result of this search.
    entries.erase(entries.begin());
    std::map<std::u16string, EntryKind> expected = {
        {u"IMG_0001.JPG", EntryKind::File},
        {u"img_0002.jpg", EntryKind::File},
        {u"\u00c4rger-\u65e5-\U0001F600.jpg", EntryKind::File},
        {u"Sub.jpg", EntryKind::Folder},
        {u"dangling.jpg", EntryKind::Other},
        {u"pipe.jpg", EntryKind::Other}};
    DropWhatWasNotMade(expected);
    EXPECT_EQ(ByName(entries), expected);
}

TEST_F(FolderSearchTest, StarDotStarFindsNamesWithoutDotToo) {
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::SearchFolder(tree.U16("Day1"), u"*.*", entries));

    // The eight are the two dot entries, five files and Sub.jpg; with both links and the pipe it
    // makes 11. README and linked have no dot and count all the same.
    EXPECT_EQ(entries.size(), 8u + (linksMade ? 2u : 0u) + (pipeMade ? 1u : 0u));
    EXPECT_EQ(ByName(entries).count(u"README"), 1u);
}

TEST_F(FolderSearchTest, UnreadableFolderAppendsNothing) {
    // The last name alone is kMaxPath units long, so the path is over the limit however short the
    // tree's own path is.
    const std::u16string overlong =
        platform::JoinPath(tree.U16(""), std::u16string(platform::kMaxPath, u'x'));
    struct Case {
        std::u16string folder;
        int code;
    };
    const Case cases[] = {{tree.U16("missing"), platform_test::kCodeFolderMissing},
                          {tree.U16("Day1/README"), platform_test::kCodeNotAFolder},
                          {overlong, platform_test::kCodeNameTooLong}};
    for (const Case& c : cases) {
        std::vector<platform::FolderEntry> entries = {{u"earlier", EntryKind::File}};

        EXPECT_FALSE(platform::ListFolder(c.folder, entries));
        // The code is read straight after each call, before the next one can replace it. Both
        // calls get the same vector, so the size check below covers them together.
        EXPECT_EQ(platform::GetLastErrorCode(), c.code);
        EXPECT_FALSE(platform::SearchFolder(c.folder, u"*", entries));
        EXPECT_EQ(platform::GetLastErrorCode(), c.code);

        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front().name, u"earlier");
    }
}

TEST_F(FolderSearchTest, SearchWhosePatternWouldNotFitFindsNothing) {
    const std::u16string folder = tree.U16("Day1");
    std::u16string pattern(u"*");
    // Folder, separator and pattern together come to exactly kMaxPath units. With a limit of 100
    // and a folder of 20, the pattern is 1 + 78 = 79, and 20 + 1 + 79 = 100. The folder must be at
    // least two units shorter than the limit, or the unsigned subtraction wraps.
    pattern.append(platform::kMaxPath - 1 - folder.size() - 1, u'?');
    std::vector<platform::FolderEntry> entries;

    EXPECT_FALSE(platform::SearchFolder(folder, pattern, entries));
    EXPECT_TRUE(entries.empty());
    // One unit less, 99 in that example, fits. Success here means that the search ran, not that a
    // name matched.
    EXPECT_TRUE(platform::SearchFolder(folder, pattern.substr(1), entries));
}

// Names on Windows are UTF-16 and take no bytes of another code page: the two tests below are
// of the other systems only.
#ifdef _WIN32
#define SKIP_WITHOUT_BYTE_NAMES() GTEST_SKIP() << "file names are UTF-16 here, not bytes"
#else
// A statement that does nothing, so the macro can be followed by a semicolon in both forms. It
// belongs directly in a test body, because GTEST_SKIP returns from the function it stands in.
#define SKIP_WITHOUT_BYTE_NAMES() static_cast<void>(0)
#endif

// The system's own pattern matching also tries each file's short name, so that "*.jpe" finds
// "photo.jpeg" through "PHOTO~1.JPE" and "*.htm" finds "page.html": the program's matcher
// chooses, on every system, from the long names alone.
TEST(FolderSearchNamesTest, APatternMatchesTheLongNameOnly) {
    fixtures::TempTree tree;
    for (const char* name : {"photo.jpeg", "page.html", "IMG_0001.JPG", "a_long_name.jpg"})
        tree.AddFile(std::string("Day1/") + name, 1, 0);
    struct Case {
        std::u16string_view pattern;
        std::vector<std::u16string> found;
    };
    const Case cases[] = {{u"*.jpg", {u"IMG_0001.JPG", u"a_long_name.jpg"}},
                          {u"*.jpe", {}},
                          {u"*.htm", {}},
                          {u"photo~1.*", {}},
                          {u"A_LONG~1.JPG", {}},
                          {u"*.jpeg", {u"photo.jpeg"}}};
    for (const Case& c : cases) {
        // The patterns are plain ASCII, so copying them unit by unit into a narrow string loses
        // nothing.
        SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
        std::vector<platform::FolderEntry> entries;
        ASSERT_TRUE(platform::SearchFolder(tree.U16("Day1"), c.pattern, entries));
        std::vector<std::u16string> names;
        names.reserve(entries.size());
        for (const platform::FolderEntry& entry : entries)
            names.push_back(entry.name);
        // Sorting removes any dependence on the order the system lists names in. Capitals sort
        // before small letters, so IMG_0001.JPG comes before a_long_name.jpg in the expected list.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.found);
    }
}

// Cards written under another code page hold names that are not UTF-8: each keeps its bytes,
// so that two of them never become one entry and each can be opened again by its name.
TEST(FolderSearchNamesTest, NamesThatAreNotUtf8KeepTheirExactBytes) {
    SKIP_WITHOUT_BYTE_NAMES();
    fixtures::TempTree tree;
    // Two names with a lone byte that differs only in its value, one with the same letter in valid
    // UTF-8, and one with a three-byte sequence cut after two bytes.
    const std::string names[] = {"caf\xE9.jpg", "caf\xE8.jpg", "caf\xC3\xA9.jpg",
                                 "cut\xE2\x82.jpg"};
    for (const std::string& name : names)
        tree.AddFile("Fotos \xC4rger/" + name, 1, 0);
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::SearchFolder(tree.U16("Fotos \xC4rger"), u"*.jpg", entries));

    const std::map<std::u16string, EntryKind> expected = {
        {u"caf\xDCE9.jpg", EntryKind::File},
        {u"caf\xDCE8.jpg", EntryKind::File},
        {u"caf\u00e9.jpg", EntryKind::File},
        {u"cut\xDCE2\xDC82.jpg", EntryKind::File}};
    EXPECT_EQ(ByName(entries), expected);
    EXPECT_EQ(entries.size(), expected.size());
    // '?' stands for one such byte, as for one character.
    entries.clear();
    ASSERT_TRUE(platform::SearchFolder(tree.U16("Fotos \xC4rger"), u"caf?.jpg", entries));
    // The three names that start with caf; the fourth starts with cut.
    EXPECT_EQ(entries.size(), 3u);
}

TEST(FolderSearchNamesTest, AFolderNamedInBytesThatAreNotUtf8IsListed) {
    SKIP_WITHOUT_BYTE_NAMES();
    fixtures::TempTree tree;
    tree.AddFile("root/Tag \xE9t\xE9/IMG_0001.JPG", 1, 0);
    std::vector<platform::FolderEntry> found;
    ASSERT_TRUE(platform::ListFolder(tree.U16("root"), found));
    std::u16string folderName;
    for (const platform::FolderEntry& entry : found) {
        // The listing also holds the two dot entries; without this test one of them could end up
        // as the folder's name.
        if (!platform::IsDotEntry(entry.name))
            folderName = entry.name;
    }
    ASSERT_EQ(folderName, u"Tag \xDCE9t\xDCE9");

    std::vector<platform::FolderEntry> entries;
    // The listed name goes back into a path, so this succeeds only if the surrogates turn into the
    // original bytes again.
    ASSERT_TRUE(platform::SearchFolder(platform::JoinPath(tree.U16("root"), folderName), u"*.JPG",
                                       entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().name, u"IMG_0001.JPG");
}

} // namespace
