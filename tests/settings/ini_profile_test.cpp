// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_test_support.h"
#include "platform/path_limit.h"
#include "tests/platform/file_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using settings::IniProfile;
using settings_tests::IniFile;
using namespace std::string_literals;

// Exercises how IniProfile parses, looks up, edits and saves an INI file, mostly through IniFile,
// which keeps a temporary folder and a profile loaded from test.ini in it. WriteString and
// DeleteSection change the profile in memory, where later reads see the change at once; the disk
// changes with Save, so a test calls Save before it compares OnDisk with the new text. Tables of
// cases give each row its own file. The tests near the end take away the folder, a permission or
// the file descriptors, and expect Save to report failure and leave the existing file as it was.
struct ReadCase {
    const char* label;
    const char* content;
    const char16_t* key;
    const char16_t* expected;
};

TEST(IniProfileRead, ValuesAsHandEditedFilesHoldThem) {
    // Each row is read as key k of section S. A row that expects "default" says the key was not
    // found, which differs from a key found with an empty value. In the last row "[T" lacks its
    // bracket, so it opens no section and k=v still belongs to S.
    const ReadCase cases[] = {
        {"plain", "[S]\nk=/a/b.jpg\n", u"k", u"/a/b.jpg"},
        {"missing key", "[S]\nother=1\n", u"k", u"default"},
        {"missing section", "[T]\nk=1\n", u"k", u"default"},
        {"key of another section", "[S]\n[T]\nk=1\n", u"k", u"default"},
        {"key before any section", "k=1\n[S]\n", u"k", u"default"},
        {"names ignore case and blanks", "[ s ]\n \tK \t= \t a value \t\n", u"k", u"a value"},
        {"double quotes dropped", "[S]\nk=\"*.jpg,*.mov\"\n", u"k", u"*.jpg,*.mov"},
        {"single quotes dropped", "[S]\nk= 'x y' \n", u"k", u"x y"},
        {"only one pair dropped", "[S]\nk=\"\"x\"\"\n", u"k", u"\"x\""},
        {"unmatched quotes kept", "[S]\nk=\"abc'\n", u"k", u"\"abc'"},
        {"a lone quote kept", "[S]\nk=\"\n", u"k", u"\""},
        {"empty value is not the default", "[S]\nk=\n", u"k", u""},
        {"equals sign inside the value", "[S]\nk = a=b\n", u"k", u"a=b"},
        {"comment is no key", "[S]\n;k=1\n", u"k", u"default"},
        {"indented comment is no key", "[S]\n  ;k=1\n", u"k", u"default"},
        {"line without equals is no key", "[S]\nk\n", u"k", u"default"},
        {"first of two keys", "[S]\nk=first\nk=second\n", u"k", u"first"},
        {"first of two sections", "[S]\nk=first\n[s]\nk=second\n", u"k", u"first"},
        {"CRLF line ends", "[S]\r\nk=v\r\nj=w\r\n", u"k", u"v"},
        {"byte-order mark and no final line end", "\xEF\xBB\xBF[S]\nk=v", u"k", u"v"},
        {"text after the bracket", "[S] old\nk=v\n", u"k", u"v"},
        {"bracket without close is no section", "[S]\n[T\nk=v\n", u"k", u"v"},
    };
    for (const ReadCase& c : cases) {
        IniFile file(c.content);
        EXPECT_EQ(file.Profile().GetString(u"S", c.key, u"default"), c.expected) << c.label;
    }
}

// A load without a file still gives a usable profile: lookups return the caller's default and a
// listing holds nothing.
TEST(IniProfileRead, MissingFileReadsAsEmpty) {
    IniFile file;
    EXPECT_EQ(file.Profile().GetString(u"S", u"k", u"default"), u"default");
    EXPECT_EQ(file.Profile().GetInt(u"S", u"k", 7), 7);
    EXPECT_EQ(file.Profile().ListKeys(u"S", 100).count, 0u);
}

TEST(IniProfileRead, LongTextsAreCutBelowThePathLimit) {
    const std::size_t limit = IniProfile::kMaxValueLength;
    // The lengths below are built from this limit, so the test stops here if the two constants
    // drift apart.
    ASSERT_EQ(limit, platform::kMaxPath - 1);
    const std::string fits(limit, 'x');
    const std::string tooLong(limit + 10, 'y');
    // One value has exactly the longest length that is kept, the other is 10 characters longer and
    // must lose just those 10.
    IniFile file("[S]\nfits=" + fits + "\nlong=" + tooLong + "\n");
    EXPECT_EQ(file.Profile().GetString(u"S", u"fits", u""), std::u16string(limit, u'x'));
    EXPECT_EQ(file.Profile().GetString(u"S", u"long", u""), std::u16string(limit, u'y'));
    // The caller's default passes through the same cut as a stored value: limit + 1 units go in
    // and limit units come back.
    EXPECT_EQ(file.Profile().GetString(u"S", u"none", std::u16string(limit + 1, u'z')),
              std::u16string(limit, u'z'));
}

TEST(IniProfileRead, IntegersAreTheNumberAtTheStart) {
    struct IntCase {
        const char* value;
        int expected;
    };
    // Leading blanks are skipped, one sign is taken, and digits count up to the first other
    // character, so "12abc" gives 12 and "1 2" gives 1. Text without a number at its start gives
    // 0, not the default, and a number out of range stops at INT_MAX or INT_MIN. In the quoted row
    // the blank survives the trimming of the value, so the number parser has to skip it itself.
    const IntCase cases[] = {
        {"12abc", 12},
        {" 7", 7},
        {"-3", -3},
        {"+4", 4},
        {"abc", 0},
        {"-", 0},
        {"\" 5\"", 5},
        {"0012", 12},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"1 2", 1},
    };
    for (const IntCase& c : cases) {
        IniFile file(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(file.Profile().GetInt(u"S", u"k", 42), c.expected) << c.value;
    }
    // An empty value, also one that is empty once its quotes are dropped, counts as missing for
    // GetInt and gives 42. GetString differs here: it returns the empty value instead of its
    // default.
    IniFile file("[S]\nempty=\nquoted=\"\"\n");
    EXPECT_EQ(file.Profile().GetInt(u"S", u"empty", 42), 42);
    EXPECT_EQ(file.Profile().GetInt(u"S", u"quoted", 42), 42);
    EXPECT_EQ(file.Profile().GetInt(u"S", u"missing", 42), 42);
}

// A section and the reads it has to answer. The test passes "?" as the default, so a key paired
// with "?" must not be found.
struct LookupCase {
    const char* label;
    const char* content;
    // Each key with the value it reads as, looked up first in file order, then backwards.
    std::vector<std::pair<const char16_t*, const char16_t*>> reads;
};

// Keys in the program's own numbering are found by their order, others by their names: either
// way a key reads as its first line, in any letter case, in any order of lookups.
TEST(IniProfileRead, EveryKeyIsFoundHoweverTheSectionIsOrdered) {
    // In the first row the names grow from three to four digits, where text order and number order
    // part: "1000" sorts before "998" as text. Names still match as text, so "0999" and "99" do
    // not find 999. The rows with a repeated or unordered key must give the first line's value, so
    // K=3 never hides k=1. In the last row the file holds U+FFFD, and a key with a lone surrogate
    // must not match it.
    const LookupCase cases[] = {
        {"numbered past 999",
         "[S]\n998=a\n999=b\n1000=c\n1001=d\n",
         {{u"998", u"a"},
          {u"999", u"b"},
          {u"1000", u"c"},
          {u"1001", u"d"},
          {u"1002", u"?"},
          {u"0999", u"?"},
          {u"99", u"?"}}},
        {"letter case and blanks",
         "[S]\n Alpha = 1\nbeta=2\n",
         {{u"ALPHA", u"1"}, {u"Beta", u"2"}}},
        {"a key again after the others",
         "[S]\na=1\nb=2\nA=3\nc=4\n",
         {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"4"}, {u"d", u"?"}}},
        {"out of order from the start",
         "[S]\nk=1\nj=2\nK=3\n000=4\n",
         {{u"k", u"1"}, {u"j", u"2"}, {u"000", u"4"}, {u"l", u"?"}}},
        {"comments between keys",
         "[S]\n001=a\n; 002=x\n\n002=b\n",
         {{u"001", u"a"}, {u"002", u"b"}}},
        {"a name no line holds",
         "[S]\nk\xEF\xBF\xBD=1\n",
         {{u"k\xDCE9", u"?"}, {u"k\xD800", u"?"}}},
    };
    for (const LookupCase& c : cases) {
        IniFile file(c.content);
        // Both passes use the same profile, so the second also shows that no answer depends on
        // which keys were looked up before.
        for (const bool backwards : {false, true}) {
            for (std::size_t i = 0; i < c.reads.size(); ++i) {
                // Backwards, i still counts up while the row comes from the end: with four reads,
                // i = 0 takes row 3. The key number in a failure message is therefore the step of
                // the pass, not the row.
                const auto& [key, value] = c.reads[backwards ? c.reads.size() - 1 - i : i];
                EXPECT_EQ(file.Profile().GetString(u"S", key, u"?"), value)
                    << c.label << ", key " << i << (backwards ? ", backwards" : "");
            }
        }
    }
}

TEST(IniProfileRead, ASectionNameNoLineHoldsFindsNoSection) {
    // These are the two sections that a name with a lone surrogate could be mistaken for: the
    // empty name if the bad unit were dropped, and the one with U+FFFD if it were replaced.
    IniFile file("[]\nk=1\n[S\xEF\xBF\xBD]\nk=2\n");
    EXPECT_EQ(file.Profile().GetString(u"", u"k", u"?"), u"1");
    EXPECT_EQ(file.Profile().GetString(u"S\uFFFD", u"k", u"?"), u"2");
    for (const char16_t* section : {u"\xDCE9", u"\xD800", u"S\xDCE9"})
        EXPECT_EQ(file.Profile().GetString(section, u"k", u"?"), u"?");
    // The write is refused, since no header line in UTF-8 could hold this name and be found by it
    // again.
    EXPECT_FALSE(file.Profile().WriteString(u"\xD800", u"k", u"3"));
    // Deleting such a name must remove nothing, which the next read checks on the section with the
    // empty name.
    file.Profile().DeleteSection(u"\xD800");
    EXPECT_EQ(file.Profile().GetString(u"", u"k", u"?"), u"1");
}

TEST(IniProfileWrite, KeysWrittenInAndOutOfOrderAreEachFoundAndWrittenOnce) {
    IniFile file("[S]\n001=a\n002=b\n; end\n");
    IniProfile& profile = file.Profile();
    // An existing key, a key after the last, one before the first, then both again.
    const std::u16string writes[][2] = {
        {u"002", u"B"}, {u"003", u"c"}, {u"000", u"z"}, {u"001", u"A"}, {u"000", u"Z"}};
    for (const auto& [key, value] : writes)
        EXPECT_TRUE(profile.WriteString(u"S", key, value));
    const std::u16string keys[] = {u"000", u"001", u"002", u"003"};
    const std::u16string values[] = {u"Z", u"A", u"B", u"c"};
    // The reads come before Save, so they test the profile in memory after keys were added out of
    // order.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(profile.GetString(u"S", keys[i], u"?"), values[i]) << i;
    ASSERT_TRUE(profile.Save());
    // A new key goes below the last key line of its section and above a closing comment, whatever
    // its number: 003 follows 002, then 000 follows 003. The second write of 000 finds that line
    // and changes z to Z in place instead of adding another.
    EXPECT_EQ(file.OnDisk(), "[S]\n001=A\n002=B\n003=c\n000=Z\n; end\n");
}

TEST(IniProfileListKeys, NamesInFileOrderWithTheBufferContract) {
    // The listing "alpha\0beta\0alpha\0" needs 18 units with its closing terminator.
    IniFile file("[S]\nalpha=1\n;gamma=1\nstray\n\n Beta =2\nalpha=3\n[T]\ndelta=1\n");
    // The s suffix keeps the whole literal of 17 units; without it the string would end at the
    // first terminator, after "alpha".
    const std::u16string full = u"alpha\0Beta\0alpha\0"s;
    struct ListCase {
        std::size_t size;
        std::size_t count;
        std::u16string start; // the buffer's content before its closing terminators
    };
    // A listing that fits needs one closing terminator, so 17 units fit in 18. One that does not
    // fit is cut to size - 2 units, in the middle of a name if need be: 17 gives 15, which ends in
    // "alph", and 3 gives 1. Sizes 2, 1 and 0 all give a count of 0, so the subtraction must not
    // wrap around.
    const ListCase cases[] = {
        {100, 17, full},
        {18, 17, full},
        {17, 15, full.substr(0, 15)},
        {12, 10, u"alpha\0Beta"s},
        {3, 1, u"a"},
        {2, 0, u""},
        {1, 0, u""},
        {0, 0, u""},
    };
    for (const ListCase& c : cases) {
        const settings::IniKeyList list = file.Profile().ListKeys(u"s", c.size);
        EXPECT_EQ(list.count, c.count) << c.size;
        ASSERT_EQ(list.buffer.size(), c.size);
        EXPECT_EQ(list.buffer.substr(0, c.start.size()), c.start) << c.size;
        // Everything behind the expected start has to be a terminator, up to the end of the
        // buffer, so no rest of a cut name may remain there.
        EXPECT_EQ(list.buffer.find_first_not_of(u'\0', c.start.size()), std::u16string::npos)
            << c.size;
    }
    EXPECT_EQ(settings::SplitKeyList(file.Profile().ListKeys(u"S", 100)),
              (std::vector<std::u16string>{u"alpha", u"Beta", u"alpha"}));
}

TEST(IniProfileListKeys, MissingOrEmptySectionListsNothing) {
    IniFile file("[Empty]\n; only a comment\n\n[S]\nk=1\n");
    // A section with no key and a section that does not exist look alike to the caller: the buffer
    // has the full size asked for and holds terminators throughout.
    for (const char16_t* section : {u"Empty", u"Missing"}) {
        const settings::IniKeyList list = file.Profile().ListKeys(section, 100);
        EXPECT_EQ(list.count, 0u);
        EXPECT_EQ(list.buffer, std::u16string(100, u'\0'));
        EXPECT_TRUE(settings::SplitKeyList(list).empty());
    }
}

TEST(IniProfileWrite, KeepsEveryOtherLineAndPlacesNewKeysAndSections) {
    IniFile file("; top \xFF comment\n"
                 "\n"
                 "[S]\n"
                 "stray line\n"
                 "  KEY = old \n"
                 "key=second\n"
                 "; note\n"
                 "\n"
                 "[Bare]\n"
                 "; nothing here\n"
                 "[T]\r\n"
                 "x = 1\r\n");
    IniProfile& profile = file.Profile();
    // Only the first matching line changes. It keeps the file's spelling KEY but loses its blanks,
    // and the later key=second stays.
    EXPECT_TRUE(profile.WriteString(u"s", u"key", u"new"));
    // An empty value is a real entry: the line "added=" goes below the last key of the section,
    // before its comment and blank line.
    EXPECT_TRUE(profile.WriteString(u"S", u"added", u""));
    // Without a key line to follow, the new key goes directly below the section header.
    EXPECT_TRUE(profile.WriteString(u"Bare", u"first", u"1"));
    EXPECT_TRUE(profile.WriteString(u"U", u"a", u"b"));
    // Each line is saved with a bare LF, also the two that came with CRLF. The line "x = 1" keeps
    // its blanks, as no write touched it.
    ASSERT_TRUE(profile.Save());
    // The stray byte made it a Windows-1252 file: it is written back as UTF-8.
    EXPECT_EQ(file.OnDisk(), "; top \xC3\xBF comment\n"
                             "\n"
                             "[S]\n"
                             "stray line\n"
                             "KEY=new\n"
                             "key=second\n"
                             "added=\n"
                             "; note\n"
                             "\n"
                             "[Bare]\n"
                             "first=1\n"
                             "; nothing here\n"
                             "[T]\n"
                             "x = 1\n"
                             "[U]\n"
                             "a=b\n");
    const IniProfile reloaded = file.Reloaded();
    EXPECT_EQ(reloaded.GetString(u"S", u"added", u"default"), u"");
    EXPECT_EQ(reloaded.GetString(u"S", u"key", u""), u"new");
}

TEST(IniProfileWrite, CreatesTheFileWithSectionsInTheOrderFirstWritten) {
    IniFile file;
    IniProfile& profile = file.Profile();
    profile.WriteString(u"LastUsed", u"FirstFile", u"/p/a.jpg");
    profile.WriteString(u"CatalogueRules", u"000", u"YYYY");
    profile.WriteString(u"WindowSize", u"Width", u"412");
    // The section exists by now, so this key joins FirstFile there instead of opening a second
    // LastUsed at the end.
    profile.WriteString(u"LastUsed", u"Output", u"/out");
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(file.OnDisk(), "[LastUsed]\nFirstFile=/p/a.jpg\nOutput=/out\n"
                             "[CatalogueRules]\n000=YYYY\n[WindowSize]\nWidth=412\n");
}

TEST(IniProfileWrite, RefusesWhatWouldNotReadBackAsWritten) {
    IniFile file("[S]\nk=keep\n");
    IniProfile& profile = file.Profile();
    // Written as it stands, this value would become three lines, with a section header and a
    // second key among them.
    EXPECT_FALSE(profile.WriteString(u"S", u"k", u"one\n[S]\nk=injected"));
    EXPECT_FALSE(profile.WriteString(u"S", u"k", u"carriage\rreturn"));
    // A line is split at its first equals sign, so this would read back as key a with the value
    // "b=v".
    EXPECT_FALSE(profile.WriteString(u"S", u"a=b", u"v"));
    EXPECT_FALSE(profile.WriteString(u"S", u"", u"v"));
    // This line would read back as a comment, the next name would look like a section header, and
    // the blank before k would be trimmed away.
    EXPECT_FALSE(profile.WriteString(u"S", u";k", u"v"));
    EXPECT_FALSE(profile.WriteString(u"S", u"[T]", u"v"));
    EXPECT_FALSE(profile.WriteString(u"S", u" k", u"v"));
    EXPECT_FALSE(profile.WriteString(u"a]b", u"k", u"v"));
    // Writing to the empty section name is refused, although a section "[]" that already stands in
    // a file can be read.
    EXPECT_FALSE(profile.WriteString(u"", u"k", u"v"));
    ASSERT_TRUE(profile.Save());
    // A refused write leaves the profile unchanged, so k still has its old value after nine
    // refusals.
    EXPECT_EQ(file.OnDisk(), "[S]\nk=keep\n");
}

TEST(IniProfileDelete, RemovesTheSectionWithAllItsLinesAndCopies) {
    IniFile file("[A]\na=1\n[Rules]\n000=x\n; comment\n\n[B]\nb=2\n[RULES]\n001=y\n");
    IniProfile& profile = file.Profile();
    // The section goes from its header up to the next one, including the comment and the blank
    // line before [B]. The later [RULES] goes too, as names ignore case; otherwise its 001=y would
    // turn up as the content of the section.
    profile.DeleteSection(u"rules");
    profile.DeleteSection(u"Missing");
    EXPECT_EQ(profile.ListKeys(u"Rules", 100).count, 0u);
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(file.OnDisk(), "[A]\na=1\n[B]\nb=2\n");
}

TEST(IniProfileText, NonAsciiTextRoundTripsAsUtf8WithoutByteOrderMark) {
    // The characters take two, three and four bytes in UTF-8. The last one, U+1F600, is a
    // surrogate pair in the string and has to be joined into the four bytes F0 9F 98 80.
    const std::u16string text = u"/Fotos/\u00c4rger/\u65e5\u672c/\U0001F600 x.jpg";
    IniFile file;
    ASSERT_TRUE(file.Profile().WriteString(u"S", u"\u00e9t\u00e9", text));
    ASSERT_TRUE(file.Profile().Save());
    EXPECT_EQ(file.OnDisk(), "[S]\n\xC3\xA9t\xC3\xA9=/Fotos/\xC3\x84rger/\xE6\x97\xA5\xE6\x9C\xAC/"
                             "\xF0\x9F\x98\x80 x.jpg\n");
    EXPECT_EQ(file.Reloaded().GetString(u"S", u"\u00e9t\u00e9", u""), text);
    // Only ASCII letters fold: the accented name in other case is another key.
    EXPECT_EQ(file.Reloaded().GetString(u"S", u"\u00c9T\u00c9", u"none"), u"none");
}

// The Windows form of the program writes its settings in the ANSI code page: a file that is
// not UTF-8 throughout is read as Windows-1252, and every save writes UTF-8 from then on.
TEST(IniProfileText, AFileThatIsNotUtf8IsReadAsWindows1252AndSavedAsUtf8) {
    struct EncodingCase {
        const char* label;
        std::string content;
        std::u16string value; // of the key k
        std::string saved;    // after k2=x is added
    };
    // One invalid byte decides for the whole file: E9 in the line of j makes C3 A9 in the line of
    // k two characters instead of one. The five bytes that Windows-1252 leaves undefined become
    // the control characters of the same number, so they are not lost. A byte-order mark outweighs
    // this test: the stray E9 then becomes U+FFFD and the rest stays UTF-8.
    const EncodingCase cases[] = {
        {"Windows-1252", "[S]\r\nk=D:\\Fotos\\Caf\xE9 \x80 10\r\n",
         u"D:\\Fotos\\Caf\u00e9 \u20ac 10",
         "[S]\nk=D:\\Fotos\\Caf\xC3\xA9 \xE2\x82\xAC 10\nk2=x\n"},
        {"Windows-1252, the undefined bytes too", "[S]\nk=\x81\x8D\x8F\x90\x9D \x8A\x9F\xFF\n",
         u"\u0081\u008d\u008f\u0090\u009d \u0160\u0178\u00ff",
         "[S]\nk=\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D \xC5\xA0\xC5\xB8\xC3\xBF\nk2=x\n"},
        {"Windows-1252 as a whole, though a line looks like UTF-8", "[S]\nj=\xE9\nk=\xC3\xA9\n",
         u"\u00c3\u00a9", "[S]\nj=\xC3\xA9\nk=\xC3\x83\xC2\xA9\nk2=x\n"},
        {"UTF-8", "[S]\nk=Caf\xC3\xA9 \xE2\x82\xAC\n", u"Caf\u00e9 \u20ac",
         "[S]\nk=Caf\xC3\xA9 \xE2\x82\xAC\nk2=x\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[S]\nk=Caf\xC3\xA9\n", u"Caf\u00e9",
         "[S]\nk=Caf\xC3\xA9\nk2=x\n"},
        {"UTF-8 by its byte-order mark, with a stray byte", "\xEF\xBB\xBF[S]\nk=Caf\xC3\xA9 \xE9\n",
         u"Caf\u00e9 \ufffd", "[S]\nk=Caf\xC3\xA9 \xEF\xBF\xBD\nk2=x\n"},
    };
    for (const EncodingCase& c : cases) {
        IniFile file(c.content);
        EXPECT_EQ(file.Profile().GetString(u"S", u"k", u""), c.value) << c.label;
        ASSERT_TRUE(file.Profile().WriteString(u"S", u"k2", u"x"));
        ASSERT_TRUE(file.Profile().Save());
        EXPECT_EQ(file.OnDisk(), c.saved) << c.label;
        // The rows that began as Windows-1252 are now UTF-8 on disk, so this load decodes other
        // bytes and must still reach the same value.
        EXPECT_EQ(file.Reloaded().GetString(u"S", u"k", u""), c.value) << c.label;
    }
}

// The file is always valid UTF-8: a byte of a file name that is not UTF-8 (held as an escape
// unit) is stored as U+FFFD, and a key holding one is refused, as it would not read back.
TEST(IniProfileText, TheFileIsAlwaysValidUtf8) {
    IniFile file;
    const std::u16string path = u"/media/card/IMG_\xDCE9.JPG";
    ASSERT_TRUE(file.Profile().WriteString(u"LastUsed", u"FirstFile", path));
    // The replacement shows before any save, so the profile reads the same now as it will after a
    // reload.
    EXPECT_EQ(file.Profile().GetString(u"LastUsed", u"FirstFile", u""),
              u"/media/card/IMG_\ufffd.JPG");
    EXPECT_FALSE(file.Profile().WriteString(u"LastUsed", u"Key\xDCE9", u"v"));
    EXPECT_FALSE(file.Profile().WriteString(u"Section\xDCE9", u"k", u"v"));
    ASSERT_TRUE(file.Profile().Save());
    EXPECT_EQ(file.OnDisk(), "[LastUsed]\nFirstFile=/media/card/IMG_\xEF\xBF\xBD.JPG\n");
}

TEST(IniProfileSave, LeavesNothingButTheFileBehind) {
    IniFile file("[S]\nk=1\n");
    file.Profile().WriteString(u"S", u"k", u"2");
    ASSERT_TRUE(file.Profile().Save());
    // The folder held one file before the save, so a helper file left next to it would raise this
    // count to 2.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.Tree().Root()))
        ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(file.OnDisk(), "[S]\nk=2\n");
}

TEST(IniProfileSave, FailsWhenTheFolderHasGone) {
    fixtures::TempTree tree;
    tree.AddFolder("gone");
    IniProfile profile = IniProfile::Load(tree.U16("gone/test.ini"));
    profile.WriteString(u"S", u"k", u"v");
    // This call removes a folder only when it is empty, which holds because the profile was
    // written to but not yet saved.
    std::filesystem::remove(tree.Path("gone"));
    EXPECT_FALSE(profile.Save());
    // Save must not create the folder again to make room for its file.
    EXPECT_FALSE(tree.Exists("gone"));
}

TEST(IniProfileSave, ExistingFileSurvivesAFailedSave) {
    IniFile file("[S]\nk=old\n");
    file.Profile().WriteString(u"S", u"k", u"new");
    {
        // The block keeps the folder unwritable for the save alone; the content is compared after
        // it.
        const platform_test::UnwritableFolder frozen(file.Tree().Root());
        if (!frozen.IsSet())
            GTEST_SKIP() << "no folder here that its own user cannot write";
        EXPECT_FALSE(file.Profile().Save());
    }
    EXPECT_EQ(file.OnDisk(), "[S]\nk=old\n");
}

TEST(IniProfileSave, AFileThatCouldNotBeReadIsNotOverwritten) {
    IniFile file("[S]\nk=old\n; hand-written notes\n");
    // Optional, because the profile is loaded inside the block but used after the guard has gone.
    std::optional<IniProfile> profile;
    {
        const platform_test::NoFreeFileDescriptor exhausted;
        if (!exhausted.IsSet())
            GTEST_SKIP() << "no limit on open files to take away here";
        // With no descriptor free the file cannot be opened, and the load gives a profile without
        // content.
        profile = file.Reloaded();
    }
    EXPECT_EQ(profile->GetString(u"S", u"k", u"default"), u"default");
    profile->WriteString(u"S", u"k", u"new");
    // To a reader this profile looks like one of a missing file, but Save has to tell them apart.
    // A missing file is created; here a save would replace the old value and the notes with the
    // one new key.
    EXPECT_FALSE(profile->Save());
    EXPECT_EQ(file.OnDisk(), "[S]\nk=old\n; hand-written notes\n");
}

// A read-only settings file keeps its values: the save fails, as a write to a read-only file
// does, also for root.
TEST(IniProfileSave, AReadOnlyFileIsNotReplaced) {
    IniFile file("[S]\nk=old\n");
    // The bits change after the load, so the profile has read its content normally and only the
    // save meets the read-only file.
    platform_test::SetPermissionBits(file.Tree().Path("test.ini"), 0444);
    file.Profile().WriteString(u"S", u"k", u"new");
    EXPECT_FALSE(file.Profile().Save());
    EXPECT_EQ(file.OnDisk(), "[S]\nk=old\n");
    EXPECT_EQ(platform_test::PermissionBits(file.Tree().Path("test.ini")), 0444u);
}

// A settings file kept as a link, as dotfile managers keep it: the load reads the file it
// names, the save replaces that file, a link that leads nowhere yet creates it, and the link
// stays.
TEST(IniProfileSave, ALinkIsReadAndSavedThroughAndKept) {
    // The first round has a file behind the link, the second only the folder in which the save has
    // to create it.
    for (const bool dangling : {false, true}) {
        fixtures::TempTree tree;
        if (!dangling)
            tree.AddFile("dotfiles/vellumtide.ini", "[S]\nk=old\n", 0);
        else
            tree.AddFolder("dotfiles");
        // The target is relative, so it is resolved from the folder that holds the link, not from
        // the working directory.
        if (!platform_test::MakeSymbolicLink("dotfiles/vellumtide.ini", tree.Path("test.ini")))
            GTEST_SKIP() << "this user may not make symbolic links here";
        IniProfile profile = IniProfile::Load(tree.U16("test.ini"));
        EXPECT_EQ(profile.GetString(u"S", u"k", u"none"), dangling ? u"none" : u"old");
        profile.WriteString(u"S", u"k", u"new");

        ASSERT_TRUE(profile.Save()) << dangling;

        // A save that renamed a new file over the given path would put a plain file in place of
        // the link.
        EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("test.ini")));
        EXPECT_EQ(tree.Read("dotfiles/vellumtide.ini"), "[S]\nk=new\n");
    }
}

} // namespace
