#include "platform/text_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvertTest, ValidTextRoundTrips) {
    const std::u16string texts[] = {u"",
                                    u"IMG_0001.JPG",
                                    u"Fotos \u00c4\u00d6\u00dc\u00df",
                                    u"\u65e5\u672c\u8a9e",
                                    u"\U0001F600 and \U00010348",
                                    u"\uffff\ue000\U0010FFFF",
                                    std::u16string(1, u'\0')};
    for (const std::u16string& text : texts)
        EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(text)), text);
}

TEST(TextConvertTest, EncodesEachLengthOfUtf8) {
    EXPECT_EQ(platform::ToUtf8(u"A\u00e9\u20ac\U0001F600"),
              "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(TextConvertTest, UnpairedSurrogatesBecomeReplacement) {
    const std::u16string loneHigh = {u'a', char16_t(0xD83D), u'b'};
    const std::u16string loneLow = {char16_t(0xDE00), u'b'};
    const std::u16string reversed = {char16_t(0xDE00), char16_t(0xD83D)};
    EXPECT_EQ(platform::ToUtf8(loneHigh), "a\xEF\xBF\xBD"
                                          "b");
    EXPECT_EQ(platform::ToUtf8(loneLow), "\xEF\xBF\xBD"
                                         "b");
    EXPECT_EQ(platform::ToUtf8(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(platform::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

struct MalformedCase {
    std::string_view bytes;
    std::u16string_view text;
};

class MalformedUtf8Test : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedUtf8Test, BecomesReplacementAndResynchronises) {
    EXPECT_EQ(platform::FromUtf8(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MalformedUtf8Test,
    testing::Values(MalformedCase{"a\x80z", u"a\ufffdz"},       // stray continuation
                    MalformedCase{"\xC3", u"\ufffd"},           // cut at the end
                    MalformedCase{"\xC3z", u"\ufffdz"},         // cut before ASCII
                    MalformedCase{"\xC0\xAF", u"\ufffd\ufffd"}, // overlong
                    MalformedCase{"\xE0\x80\x80", u"\ufffd\ufffd\ufffd"},
                    MalformedCase{"\xED\xA0\x80", u"\ufffd\ufffd\ufffd"}, // encoded surrogate
                    MalformedCase{"\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"}, // > U+10FFFF
                    MalformedCase{"\xE2\x82z", u"\ufffdz"}, // three bytes cut after two
                    MalformedCase{"\xFF\xFE", u"\ufffd\ufffd"},
                    MalformedCase{"\xF0\x9F\x98\x80", u"\U0001F600"}));

TEST(TextConvertTest, AppendKeepsWhatIsThere) {
    std::u16string out = u"x/";
    platform::AppendFromUtf8("\xC3\xA9t\xC3\xA9", out);
    EXPECT_EQ(out, u"x/\u00e9t\u00e9");
}

} // namespace
