// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/catalogue_rule.h"
#include "engine/date_pattern.h"
#include "platform/text_convert.h"
#include "tests/fixtures/temp_tree.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// Tests how a folder rule such as YYYY\YYYYMMDD becomes a date pattern and how that pattern
// expands for a given time. Each row of the table holds the rule and the expected result of both
// steps, and the first step's output feeds the second. The other tests take the edges: refused
// characters, the longest result, the range of times and text that must pass through unchanged.
struct RuleCase {
    std::u16string_view rule;
    std::u16string_view datePattern;
    std::u16string_view subfolderText; // for 4 May 2013, 14:22 local time
};

// The odd lengths pin down the order of replacement. YYYYY comes out as if YYYY were replaced
// first, leaving %YY, and then YY, giving %%y; that expands to a plain %y, since %% stands for one
// percent sign. Percent signs in the rule itself are doubled, so they stay text: 100% YYYY gives
// 100% 2013.
const RuleCase kRuleCases[] = {
    {u"YYYY\\YYYYMM", u"%Y\\%Y%m", u"2013\\201305"},
    {u"YYYY\\YYYYMMDD", u"%Y\\%Y%m%d", u"2013\\20130504"},
    {u"YYYY\\YYYY-MM", u"%Y\\%Y-%m", u"2013\\2013-05"},
    {u"YYYY\\YYYY-MM-DD", u"%Y\\%Y-%m-%d", u"2013\\2013-05-04"},
    {u"YYYYMM", u"%Y%m", u"201305"},
    {u"YYYYMMDD", u"%Y%m%d", u"20130504"},
    {u"YYYY-MM", u"%Y-%m", u"2013-05"},
    {u"YYYY-MM-DD", u"%Y-%m-%d", u"2013-05-04"},
    {u"YY.MM.DD", u"%y.%m.%d", u"13.05.04"},
    {u"DDMMYYYY", u"%d%m%Y", u"04052013"},
    {u"Photos YYYY\\MM", u"Photos %Y\\%m", u"Photos 2013\\05"},
    {u"100% YYYY", u"100%% %Y", u"100% 2013"},
    {u"%YYYY", u"%%%Y", u"%2013"},
    {u"yyyy-mm", u"yyyy-mm", u"yyyy-mm"},
    {u"YYY", u"%yY", u"13Y"},
    {u"YYYYY", u"%%y", u"%y"},
    {u"YYYYYY", u"%%yY", u"%yY"},
    {u"YYYYYYYY", u"%Y%Y", u"20132013"},
    {u"MMM", u"%mM", u"05M"},
    {u"MMMM", u"%m%m", u"0505"},
    {u"DDD", u"%dD", u"04D"},
    {u"%", u"%%", u"%"},
    {u"%%", u"%%%%", u"%%"},
    {u"   ", u"   ", u"   "},
    {u"", u"", u""},
    {u"..\\YYYY\\\\.", u"..\\%Y\\\\.", u"..\\2013\\\\."},
};

// The year expected at the ends of the range depends on the time zone: time 0 is still 1969 west
// of Greenwich. So it is worked out here instead of being written into the test.
std::u16string LocalYearText(std::int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    // The C library's own conversion, which every system has; the tests run on one thread.
    const std::tm* local = std::localtime(&seconds);
    EXPECT_NE(local, nullptr);
    if (local == nullptr)
        return {};
    std::u16string text;
    for (const char digit : std::to_string(local->tm_year + 1900))
        text.push_back(static_cast<char16_t>(digit));
    return text;
}

TEST(CatalogueRule, ConvertsAndExpandsEachRule) {
    const std::int64_t may4th2013 = fixtures::LocalTime(2013, 5, 4, 14, 22);
    for (const RuleCase& rule : kRuleCases) {
        SCOPED_TRACE(platform::ToUtf8(rule.rule));
        // The conversion changes its argument in place, so it gets a copy of the table's text.
        std::u16string text(rule.rule);
        EXPECT_TRUE(ConvertCatalogueRule(text));
        EXPECT_EQ(text, rule.datePattern);
        EXPECT_EQ(FormatDatePattern(may4th2013, text), rule.subfolderText);
    }
}

TEST(CatalogueRule, RefusesEachInvalidCharacterButStillConverts) {
    for (const char16_t invalid : INVALID_RULE_CHARS) {
        // Letters stand on both sides of the invalid character, to show that conversion goes on
        // past it although the result is false.
        std::u16string rule = u"YYYY";
        rule.push_back(invalid);
        rule.append(u"MM");
        std::u16string expected = u"%Y";
        expected.push_back(invalid);
        expected.append(u"%m");
        EXPECT_FALSE(ConvertCatalogueRule(rule)) << static_cast<int>(invalid);
        EXPECT_EQ(rule, expected);
    }
    // The backslash separates folders and so must be accepted.
    std::u16string withBackslash = u"YYYY\\MM";
    EXPECT_TRUE(ConvertCatalogueRule(withBackslash));
}

TEST(CatalogueRule, ExpansionOfMoreThan127UnitsIsEmpty) {
    const std::int64_t time = fixtures::LocalTime(2013, 5, 4);
    // 31 four-digit years and three letters: 127 units exactly.
    std::u16string pattern;
    // 31 times 4 digits are 124 units, and abc makes 127. The pattern itself has only 65 units, so
    // the limit is shown to apply to the expanded text.
    for (int i = 0; i < 31; ++i)
        pattern.append(u"%Y");
    pattern.append(u"abc");
    EXPECT_EQ(FormatDatePattern(time, pattern).size(), 127u);
    pattern.push_back(u'd');
    // At 128 units the result is empty, not cut off at 127.
    EXPECT_EQ(FormatDatePattern(time, pattern), u"");

    const std::u16string literal127(127, u'x');
    EXPECT_EQ(FormatDatePattern(time, literal127), literal127);
    EXPECT_EQ(FormatDatePattern(time, literal127 + u"x"), u"");
    // An escaped percent sign counts once.
    EXPECT_EQ(FormatDatePattern(time, std::u16string(126, u'x') + u"%%"),
              std::u16string(126, u'x') + u"%");
}

TEST(CatalogueRule, TimesOutsideTheSupportedRangeGiveAnEmptyText) {
    constexpr std::int64_t latest = 32535215999; // 3000-12-31 23:59:59 UTC
    // Both ends of the range still count as valid; one second beyond either gives an empty text.
    EXPECT_EQ(FormatDatePattern(0, u"%Y"), LocalYearText(0));
    EXPECT_EQ(FormatDatePattern(latest, u"%Y"), LocalYearText(latest));
    EXPECT_EQ(FormatDatePattern(-1, u"%Y"), u"");
    EXPECT_EQ(FormatDatePattern(latest + 1, u"%Y"), u"");
    // The extreme values would show a range check that overflows or narrows the time before
    // comparing.
    EXPECT_EQ(FormatDatePattern(INT64_MIN, u"%Y"), u"");
    EXPECT_EQ(FormatDatePattern(INT64_MAX, u"%Y"), u"");
}

TEST(CatalogueRule, NonAsciiAndUnknownSequencesPassThrough) {
    const std::int64_t time = fixtures::LocalTime(2013, 5, 4);
    // The camera sign is two UTF-16 units, a surrogate pair, which must come through together.
    EXPECT_EQ(FormatDatePattern(time, u"Fotos \u00e9t\u00e9 \U0001F4F7 %Y"),
              u"Fotos \u00e9t\u00e9 \U0001F4F7 2013");
    // %H is a code strftime knows, yet here it stays as text, like the unknown %q and the lone
    // percent sign at the end.
    EXPECT_EQ(FormatDatePattern(time, u"%H%q%"), u"%H%q%");
}

} // namespace
