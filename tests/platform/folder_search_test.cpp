#include "platform/folder_search.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/system_codes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

std::map<std::u16string, bool> ByName(const std::vector<platform::FolderEntry>& entries) {
    std::map<std::u16string, bool> byName;
    for (const platform::FolderEntry& entry : entries)
        byName[entry.name] = entry.isDirectory;
    return byName;
}

class FolderSearchTest : public testing::Test {
protected:
    void SetUp() override {
        tree.addFile("Day1/IMG_0001.JPG", 1, 0);
        tree.addFile("Day1/img_0002.jpg", 1, 0);
        tree.addFile("Day1/clip.MOV", 1, 0);
        tree.addFile("Day1/README", 1, 0);
        tree.addFile("Day1/\xC3\x84rger-\xE6\x97\xA5-\xF0\x9F\x98\x80.jpg", 1, 0);
        tree.addFolder("Day1/Sub.jpg");
        tree.addFolder("Elsewhere");
        std::error_code linkError;
        std::filesystem::create_directory_symlink(tree.path("Elsewhere"), tree.path("Day1/linked"),
                                                  linkError);
        if (!linkError)
            std::filesystem::create_symlink("nowhere", tree.path("Day1/dangling.jpg"), linkError);
        linksMade = !linkError;
#ifndef _WIN32
        ASSERT_TRUE(linksMade) << linkError.message();
#endif
    }

    // Windows makes links only for users it allows to, so the links' cases may not be there.
    void dropLinks(std::map<std::u16string, bool>& expected) const {
        if (!linksMade) {
            expected.erase(u"linked");
            expected.erase(u"dangling.jpg");
        }
    }

    fixtures::TempTree tree;
    bool linksMade = false;
};

TEST_F(FolderSearchTest, ListsEveryEntryWithItsKind) {
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::ListFolder(tree.u16("Day1"), entries));

    std::map<std::u16string, bool> expected = {
        {u".", true},
        {u"..", true},
        {u"IMG_0001.JPG", false},
        {u"img_0002.jpg", false},
        {u"clip.MOV", false},
        {u"README", false},
        {u"\u00c4rger-\u65e5-\U0001F600.jpg", false},
        {u"Sub.jpg", true},
        {u"linked", true}, // a link counts as what it points to
        {u"dangling.jpg", false}};
    dropLinks(expected);
    EXPECT_EQ(ByName(entries), expected);
    EXPECT_EQ(entries.size(), expected.size());
}

TEST_F(FolderSearchTest, SearchKeepsMatchesIgnoringCaseAndAppends) {
    std::vector<platform::FolderEntry> entries = {{u"earlier", false}};

    ASSERT_TRUE(platform::SearchFolder(tree.u16("Day1"), u"*.jpg", entries));

    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().name, u"earlier");
    entries.erase(entries.begin());
    std::map<std::u16string, bool> expected = {{u"IMG_0001.JPG", false},
                                               {u"img_0002.jpg", false},
                                               {u"\u00c4rger-\u65e5-\U0001F600.jpg", false},
                                               {u"Sub.jpg", true},
                                               {u"dangling.jpg", false}};
    dropLinks(expected);
    EXPECT_EQ(ByName(entries), expected);
}

TEST_F(FolderSearchTest, StarDotStarFindsNamesWithoutDotToo) {
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::SearchFolder(tree.u16("Day1"), u"*.*", entries));

    EXPECT_EQ(entries.size(), linksMade ? 10u : 8u);
    EXPECT_EQ(ByName(entries).count(u"README"), 1u);
}

TEST_F(FolderSearchTest, UnreadableFolderAppendsNothing) {
    const std::u16string overlong =
        platform::JoinPath(tree.u16(""), std::u16string(platform::kMaxPath, u'x'));
    struct Case {
        std::u16string folder;
        int code;
    };
    const Case cases[] = {{tree.u16("missing"), platform_test::kCodeFolderMissing},
                          {tree.u16("Day1/README"), platform_test::kCodeNotAFolder},
                          {overlong, platform_test::kCodeNameTooLong}};
    for (const Case& c : cases) {
        std::vector<platform::FolderEntry> entries = {{u"earlier", false}};

        EXPECT_FALSE(platform::ListFolder(c.folder, entries));
        EXPECT_EQ(platform::GetLastErrorCode(), c.code);
        EXPECT_FALSE(platform::SearchFolder(c.folder, u"*", entries));
        EXPECT_EQ(platform::GetLastErrorCode(), c.code);

        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front().name, u"earlier");
    }
}

TEST_F(FolderSearchTest, SearchWhosePatternWouldNotFitFindsNothing) {
    const std::u16string folder = tree.u16("Day1");
    std::u16string pattern(u"*");
    pattern.append(platform::kMaxPath - 1 - folder.size() - 1, u'?');
    std::vector<platform::FolderEntry> entries;

    EXPECT_FALSE(platform::SearchFolder(folder, pattern, entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(platform::SearchFolder(folder, pattern.substr(1), entries));
}

// Names on Windows are UTF-16 and take no bytes of another code page: the two tests below are
// of the other systems only.
#ifdef _WIN32
#define SKIP_WITHOUT_BYTE_NAMES() GTEST_SKIP() << "file names are UTF-16 here, not bytes"
#else
#define SKIP_WITHOUT_BYTE_NAMES() static_cast<void>(0)
#endif

// The system's own pattern matching also tries each file's short name, so that "*.jpe" finds
// "photo.jpeg" through "PHOTO~1.JPE" and "*.htm" finds "page.html": the program's matcher
// chooses, on every system, from the long names alone.
TEST(FolderSearchNamesTest, APatternMatchesTheLongNameOnly) {
    fixtures::TempTree tree;
    for (const char* name : {"photo.jpeg", "page.html", "IMG_0001.JPG", "a_long_name.jpg"})
        tree.addFile(std::string("Day1/") + name, 1, 0);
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
        SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
        std::vector<platform::FolderEntry> entries;
        ASSERT_TRUE(platform::SearchFolder(tree.u16("Day1"), c.pattern, entries));
        std::vector<std::u16string> names;
        names.reserve(entries.size());
        for (const platform::FolderEntry& entry : entries)
            names.push_back(entry.name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.found);
    }
}

// Cards written under another code page hold names that are not UTF-8: each keeps its bytes,
// so that two of them never become one entry and each can be opened again by its name.
TEST(FolderSearchNamesTest, NamesThatAreNotUtf8KeepTheirExactBytes) {
    SKIP_WITHOUT_BYTE_NAMES();
    fixtures::TempTree tree;
    const std::string names[] = {"caf\xE9.jpg", "caf\xE8.jpg", "caf\xC3\xA9.jpg",
                                 "cut\xE2\x82.jpg"};
    for (const std::string& name : names)
        tree.addFile("Fotos \xC4rger/" + name, 1, 0);
    std::vector<platform::FolderEntry> entries;

    ASSERT_TRUE(platform::SearchFolder(tree.u16("Fotos \xC4rger"), u"*.jpg", entries));

    const std::map<std::u16string, bool> expected = {{u"caf\xDCE9.jpg", false},
                                                     {u"caf\xDCE8.jpg", false},
                                                     {u"caf\u00e9.jpg", false},
                                                     {u"cut\xDCE2\xDC82.jpg", false}};
    EXPECT_EQ(ByName(entries), expected);
    EXPECT_EQ(entries.size(), expected.size());
    // '?' stands for one such byte, as for one character.
    entries.clear();
    ASSERT_TRUE(platform::SearchFolder(tree.u16("Fotos \xC4rger"), u"caf?.jpg", entries));
    EXPECT_EQ(entries.size(), 3u);
}

TEST(FolderSearchNamesTest, AFolderNamedInBytesThatAreNotUtf8IsListed) {
    SKIP_WITHOUT_BYTE_NAMES();
    fixtures::TempTree tree;
    tree.addFile("root/Tag \xE9t\xE9/IMG_0001.JPG", 1, 0);
    std::vector<platform::FolderEntry> found;
    ASSERT_TRUE(platform::ListFolder(tree.u16("root"), found));
    std::u16string folderName;
    for (const platform::FolderEntry& entry : found) {
        if (!platform::IsDotEntry(entry.name))
            folderName = entry.name;
    }
    ASSERT_EQ(folderName, u"Tag \xDCE9t\xDCE9");

    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::SearchFolder(platform::JoinPath(tree.u16("root"), folderName), u"*.JPG",
                                       entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().name, u"IMG_0001.JPG");
}

} // namespace
