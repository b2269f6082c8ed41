// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_test_support.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using settings::IniProfile;

// Heavy in the characters the parser reacts to, with some bytes that are not valid UTF-8.
constexpr std::string_view kAlphabet = "[]=;\"' \t\r\n\n\nabSsKk01-+\xC3\xA9\xFF\xF0\x9F";
// S and s name one section. The empty name and "a]" can be read or deleted but not written.
const std::u16string kSections[] = {u"S", u"s", u"T", u" S ", u"", u"a]"};
// k and K are one key. The empty name, "a=b" and ";c" are refused by WriteString.
const std::u16string kKeys[] = {u"k", u"K", u"j", u"000", u"", u"a=b", u";c", u"\u00e9"};
const std::u16string kValues[] = {u"", u"v", u" v ", u"\"q\"", u"x\ny", u"\U0001F600", u"-12z"};

// The array is taken by reference so that its length N is known; the upper bound is inclusive,
// hence N - 1.
template <typename T, std::size_t N> const T& Pick(std::mt19937& random, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

std::string RandomContent(std::mt19937& random) {
    // The blanks only set the length, and the loop replaces each of them. Bytes are drawn singly,
    // so a multi-byte character is often torn apart.
    std::string content(std::uniform_int_distribution<std::size_t>(0, 160)(random), ' ');
    for (char& c : content)
        c = kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(random)];
    return content;
}

void ExpectSameContent(const IniProfile& expected, const IniProfile& actual) {
    for (const std::u16string& section : kSections) {
        // Large enough that no listing is cut: the content has at most 160 bytes, and 12 steps add
        // only short keys.
        const settings::IniKeyList list = expected.ListKeys(section, 4096);
        ASSERT_EQ(actual.ListKeys(section, 4096).buffer, list.buffer);
        const std::vector<std::u16string> keys = settings::SplitKeyList(list);
        const std::vector<settings::IniEntry> entries = actual.ReadSection(section);
        // The loop indexes entries by the position in keys, so a differing length has to end the
        // comparison here.
        ASSERT_EQ(entries.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::u16string value = expected.GetString(section, keys[i], u"?");
            EXPECT_EQ(actual.GetString(section, keys[i], u"?"), value);
            EXPECT_EQ(entries[i].key, keys[i]);
            // For a repeated key, ReadSection has to give the first line's value each time, as
            // GetString does.
            EXPECT_EQ(entries[i].value, value);
        }
    }
}

TEST(IniProfileRandom, AnyInputParsesAndReadsBackTheSameAfterASave) {
    // The fixed seed repeats the same rounds in each run, so a reported round can be run again.
    std::mt19937 random(20240611);
    fixtures::TempTree tree;
    const std::u16string path = tree.U16("random.ini");
    for (int round = 0; round < 400; ++round) {
        const std::string content = RandomContent(random);
        tree.AddFile("random.ini", content, 0);
        IniProfile profile = IniProfile::Load(path);
        for (int step = 0; step < 12; ++step) {
            const std::u16string& section = Pick(random, kSections);
            const std::u16string& key = Pick(random, kKeys);
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: {
                const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 24)(random);
                const settings::IniKeyList list = profile.ListKeys(section, size);
                ASSERT_EQ(list.buffer.size(), size);
                // A buffer of size 0 has no room even for a terminator, so there is nothing to
                // index.
                if (size > 0) {
                    ASSERT_LT(list.count, size);
                    EXPECT_EQ(list.buffer[list.count], u'\0');
                }
                break;
            }
            case 1:
                profile.GetInt(section, key, 5);
                break;
            case 2: {
                const std::u16string& value = Pick(random, kValues);
                // A refused write is no failure. Outer blanks and a pair of quotes are dropped on
                // reading, so those values are not compared.
                if (profile.WriteString(section, key, value) && value.find(u'\n') == value.npos &&
                    value != u" v " && value != u"\"q\"") {
                    EXPECT_EQ(profile.GetString(section, key, u"?"), value) << round;
                }
                break;
            }
            default:
                profile.DeleteSection(section);
                EXPECT_EQ(profile.ListKeys(section, 100).count, 0u);
            }
        }
        ASSERT_TRUE(profile.Save()) << round;
        // The edited profile must equal a fresh load of what it saved.
        ExpectSameContent(profile, IniProfile::Load(path));
    }
}

} // namespace
