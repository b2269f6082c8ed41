// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/decimal_text.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct DecimalCase {
    const char* name;
    long long value;
    // Counts digits only, without the sign: -5 with a minimum of 3 becomes "-005", four
    // characters.
    int minimumDigits;
    std::u16string_view text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecimalCase.
void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const DecimalCase kDecimalCases[] = {
    {"Zero",                  0,         1, u"0"},
    {"ZeroPadded",            0,         4, u"0000"},
    {"PaddedToTheMinimum",    7,         2, u"07"},
    {"LongerThanTheMinimum",  2013,      2, u"2013"},
    {"NegativePaddedAfterTheSign", -5,   3, u"-005"},
    {"Largest",               LLONG_MAX, 1, u"9223372036854775807"},
    {"Smallest",              LLONG_MIN, 1, u"-9223372036854775808"},
};
// clang-format on

class DecimalTextTest : public testing::TestWithParam<DecimalCase> {};

// The digits go after what the text holds already.
TEST_P(DecimalTextTest, AppendsTheDigits) {
    const DecimalCase& c = GetParam();
    // Starting from a text that is not empty tells appending from overwriting.
    std::u16string text = u"at ";
    AppendDecimal(text, c.value, c.minimumDigits);
    EXPECT_EQ(text, u"at " + std::u16string(c.text));
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalTextTest, testing::ValuesIn(kDecimalCases),
                         [](const testing::TestParamInfo<DecimalCase>& tested) {
                             // The name becomes part of the test's name, so each must be unique
                             // and made of letters, digits or underscores, without spaces.
                             return std::string(tested.param.name);
                         });

} // namespace
