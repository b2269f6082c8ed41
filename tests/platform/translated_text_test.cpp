// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_convert.h"
#include "platform/translated_text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Checks how numbered places in a pattern are filled and how an installed translator changes the
// text returned. Each case gives FillText a pattern and two arguments and names the exact result.
// The translator stays in force between calls, so its test looks at the text before installing
// one, with it, and after removing it.
struct FillCase {
    const char* name;
    std::u16string_view pattern;
    std::u16string_view first;
    std::u16string_view second;
    std::u16string_view filled;
};

class FillTextTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTextTest, PutsEachArgumentWhereItsNumberStands) {
    const FillCase& c = GetParam();
    // Both arguments are passed in every case, used or not: "%1/%1" takes the first twice and
    // ignores the second, and "%3" finds no third and stays as written.
    EXPECT_EQ(platform::FillText(c.pattern, {c.first, c.second}), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTextTest,
    testing::Values(FillCase{"InOrder", u"%1 files copied, %2 skipped", u"5", u"2",
                             u"5 files copied, 2 skipped"},
                    FillCase{"Reordered", u"%2 of %1", u"10", u"3", u"3 of 10"},
                    FillCase{"Repeated", u"%1/%1", u"a", u"b", u"a/a"},
                    // An argument's own % signs stay as they are: they are not read again.
                    FillCase{"ArgumentHoldsANumberSign", u"%1 (file time)", u"%2%d", u"x",
                             u"%2%d (file time)"},
                    FillCase{"NoSuchArgument", u"%3 and 100%", u"a", u"b", u"%3 and 100%"},
                    FillCase{"PercentAtTheEnd", u"50%", u"a", u"b", u"50%"}),
    [](const testing::TestParamInfo<FillCase>& tested) { return std::string(tested.param.name); });

// Shows both inputs in its result, so a lost or swapped context would be noticed.
std::u16string Bracketed(const char* context, const char* english) {
    return u"[" + platform::FromUtf8(context) + u"] " + platform::FromUtf8(english);
}

TEST(TranslateTextTest, IsEnglishUntilATranslatorIsInstalledAndAfterItGoes) {
    EXPECT_EQ(platform::TranslateText("Engine", "Copy Error: %1"), u"Copy Error: %1");
    platform::SetTextTranslator(Bracketed);
    // The %1 comes through unfilled: translating and filling are separate steps.
    EXPECT_EQ(platform::TranslateText("Engine", "Copy Error: %1"), u"[Engine] Copy Error: %1");
    // Also keeps the translator from reaching tests that run later in the same process.
    platform::SetTextTranslator(nullptr);
    EXPECT_EQ(platform::TranslateText("Engine", "Copy Error: %1"), u"Copy Error: %1");
}

} // namespace
