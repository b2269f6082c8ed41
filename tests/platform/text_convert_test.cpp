// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_convert.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Pins the conversion between UTF-16 text and UTF-8 bytes in both directions. FromUtf8 turns a
// byte that belongs to no well-formed sequence into one unit from U+DC80 to U+DCFF, and ToUtf8
// turns such a unit back into the same byte, so a name survives the trip whatever its bytes are.
// ToValidUtf8 writes U+FFFD for these units instead, so its output is well-formed throughout. The
// first tests start from text; the table and the two loops start from bytes.
TEST(TextConvertTest, ValidTextRoundTrips) {
    const std::u16string texts[] = {u"",
                                    u"IMG_0001.JPG",
                                    u"Fotos \u00c4\u00d6\u00dc\u00df",
                                    u"\u65e5\u672c\u8a9e",
                                    u"\U0001F600 and \U00010348",
                                    u"\uffff\ue000\U0010FFFF",
                                    std::u16string(1, u'\0')};
    for (const std::u16string& text : texts) {
        EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(text)), text);
        EXPECT_EQ(platform::ToValidUtf8(text), platform::ToUtf8(text));
    }
}

TEST(TextConvertTest, EncodesEachLengthOfUtf8) {
    // One character of each length: A takes one byte, U+00E9 two (C3 A9), U+20AC three (E2 82 AC),
    // and U+1F600, a surrogate pair in UTF-16, four (F0 9F 98 80).
    EXPECT_EQ(platform::ToUtf8(u"A\u00e9\u20ac\U0001F600"),
              "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(TextConvertTest, UnpairedSurrogatesBecomeReplacement) {
    const std::u16string loneHigh = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string loneLow = {char16_t(0xDE00), u'b'};
    // Low before high is no pair, so each of the two units gives its own EF BF BD.
    const std::u16string reversed = {char16_t(0xDE00), char16_t(0xD83D)};
    // Both are low surrogates below U+DC80, where the escapes begin, so they must not come out as
    // the bytes 7F and 00.
    const std::u16string belowTheEscapes = {char16_t(0xDC7F), char16_t(0xDC00)};
    for (const auto convert : {platform::ToUtf8, platform::ToValidUtf8}) {
        // The literal is split because a hex escape takes in every hex digit after it: written in
        // one piece, the b would become part of \xBD.
        EXPECT_EQ(convert(loneHigh), "a\xEF\xBF\xBD"
                                     "b");
        EXPECT_EQ(convert(loneLow), "\xEF\xBF\xBD"
                                    "b");
        EXPECT_EQ(convert(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_EQ(convert(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
        EXPECT_EQ(convert(belowTheEscapes), "\xEF\xBF\xBD\xEF\xBF\xBD");
    }
}

TEST(TextConvertTest, EscapedBytesGoBackAsBytesOnlyInNames) {
    // Both ends of the escape range: less 0xDC00, the two units give the bytes 80 and FF.
    const std::u16string text = {u'a', char16_t(0xDC80), char16_t(0xDCFF), u'b'};
    EXPECT_EQ(platform::ToUtf8(text), "a\x80\xFF"
                                      "b");
    EXPECT_EQ(platform::ToValidUtf8(text), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                           "b");
}

struct NameBytesCase {
    // Becomes part of the generated test's name, so it must be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    // Made from a plain literal, so it ends before the first zero byte; a case with a zero byte
    // inside would need its length given.
    std::string_view bytes;
    std::u16string_view text;
};

// clang-format off
const NameBytesCase kNameBytesCases[] = {
    {"StrayContinuation",           "a\x80z",                       u"a\xDC80z"},
    {"NeverALeadByte",              "\xFF\xFE",                     u"\xDCFF\xDCFE"},
    {"CutAtTheEnd",                 "\xC3",                         u"\xDCC3"},
    {"CutBeforeAscii",              "\xC3z",                        u"\xDCC3z"},
    {"ThreeBytesCutAfterTwo",       "\xE2\x82z",                    u"\xDCE2\xDC82z"},
    {"FourBytesCutAfterThree",      "\xF0\x9F\x98",                 u"\xDCF0\xDC9F\xDC98"},
    {"OverlongOfTwoBytes",          "\xC0\xAF",                     u"\xDCC0\xDCAF"},
    {"OverlongOfThreeBytes",        "\xE0\x80\x80",                 u"\xDCE0\xDC80\xDC80"},
    {"EncodedSurrogate",            "\xED\xA0\x80",                 u"\xDCED\xDCA0\xDC80"},
    // the encoded form of an escape unit is no way to produce one
    {"EncodedEscapeUnit",           "\xED\xB2\x80",                 u"\xDCED\xDCB2\xDC80"},
    {"AboveU10FFFF",                "\xF4\x90\x80\x80",             u"\xDCF4\xDC90\xDC80\xDC80"},
    {"Latin1",                      "IMG_\xE9t\xE9.JPG",            u"IMG_\xDCE9t\xDCE9.JPG"},
    {"WellFormedThenStray",         "\xC3\xA9\xE9",                 u"\u00e9\xDCE9"},
    {"ThreeAndFourBytesWellFormed", "\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20ac\U0001F600"},
    {"StrayAfterFourBytes",         "\xF0\x9F\x98\x80\x80",         u"\U0001F600\xDC80"},
};
// clang-format on

void PrintTo(const NameBytesCase& c, std::ostream* out) {
    *out << c.name;
}

class NameBytesTest : public testing::TestWithParam<NameBytesCase> {};

// Each byte that begins no well-formed sequence stands for itself, and the text gives the
// very same bytes back.
TEST_P(NameBytesTest, DecodeEscapingEveryStrayByteAndEncodeBack) {
    const std::u16string text = platform::FromUtf8(GetParam().bytes);
    // In "\xE2\x82z" the sequence breaks at z: E2 and 82 are escaped one by one as DCE2 and DC82,
    // and z is still read as a letter of its own.
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(platform::ToUtf8(text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Bytes, NameBytesTest, testing::ValuesIn(kNameBytesCases),
                         [](const testing::TestParamInfo<NameBytesCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(TextConvertTest, EveryShortByteStringComesBackExactly) {
    std::string bytes;
    for (int first = 0; first < 256; ++first) {
        // -1 stands for no second byte, so the loops go through all 256 strings of one byte and
        // all 65536 of two.
        for (int second = -1; second < 256; ++second) {
            bytes.assign(1, static_cast<char>(first));
            if (second >= 0)
                bytes.push_back(static_cast<char>(second));
            ASSERT_EQ(platform::ToUtf8(platform::FromUtf8(bytes)), bytes) << first << " " << second;
        }
    }
}

TEST(TextConvertTest, LongerByteStringsComeBackExactly) {
    // Heavy in lead and continuation bytes, so that sequences of every length break anywhere.
    constexpr std::string_view kBytes =
        "a/\x80\xBF\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF\xA0";
    std::mt19937 random(8);
    // The upper bound is inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, kBytes.size() - 1);
    std::string bytes;
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 11 in turn, so empty strings and strings with several sequences
        // both occur; every byte is then drawn anew.
        bytes.resize(static_cast<std::size_t>(round % 12));
        for (char& c : bytes)
            c = kBytes[pick(random)];
        ASSERT_EQ(platform::ToUtf8(platform::FromUtf8(bytes)), bytes) << round;
        // Holds for broken input too, because the escapes are replaced rather than written back as
        // bytes.
        ASSERT_TRUE(platform::IsValidUtf8(platform::ToValidUtf8(platform::FromUtf8(bytes))));
    }
}

TEST(TextConvertTest, ValidUtf8IsWellFormedThroughout) {
    // A leading byte order mark (EF BB BF) is well-formed like any other character. Overlong
    // forms, encoded surrogates, values above U+10FFFF and sequences cut at the end are not.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"[LastUsed]\nFirstFile=/a/b.jpg\n", true},
        {"\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"caf\xE9", false},
        {"\x80", false},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"ok \xE2\x82", false},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(platform::IsValidUtf8(bytes), valid) << bytes;
}

TEST(TextConvertTest, AppendKeepsWhatIsThere) {
    std::u16string out = u"x/";
    // Only the last E9 has no continuation bytes and becomes U+DCE9; the two C3 A9 pairs before it
    // decode to U+00E9.
    platform::AppendFromUtf8("\xC3\xA9t\xC3\xA9\xE9", out);
    EXPECT_EQ(out, u"x/\u00e9t\u00e9\xDCE9");
}

} // namespace
