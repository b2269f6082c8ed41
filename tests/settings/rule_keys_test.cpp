// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/catalogue_rule.h"
#include "ini_test_support.h"
#include "settings/rule_keys.h"

#include <gtest/gtest.h>

namespace {

using settings::LoadRules;
using settings::SaveRules;
using settings_tests::IniFile;
using Rules = std::vector<std::u16string>;

// Checks how the rules and the current rule pass between a profile and its CatalogueRules section:
// LoadRules reads them into StoredRules, SaveRules writes them back under numbered keys. Both work
// on the profile in memory, so a test calls Save itself before it looks at the disk. A section
// without a key stands for these defaults; once it holds one key, nothing is filled in from them,
// and a missing CurrentRule stays nullopt.
const Rules kDefaults(DEFAULT_CATALOGUE_RULES.begin(), DEFAULT_CATALOGUE_RULES.end());

TEST(RuleKeys, NumbersHaveAtLeastThreeDigits) {
    EXPECT_EQ(settings::RuleKeyName(0), u"000");
    EXPECT_EQ(settings::RuleKeyName(7), u"007");
    EXPECT_EQ(settings::RuleKeyName(42), u"042");
    EXPECT_EQ(settings::RuleKeyName(999), u"999");
    // Three digits are a minimum, not a limit: 1000 is written in full.
    EXPECT_EQ(settings::RuleKeyName(1000), u"1000");
}

TEST(LoadRules, DefaultsOnlyWhenTheSectionHoldsNoKey) {
    for (const char* content : {"", "[Other]\n000=x\n", "[CatalogueRules]\n; none\n"}) {
        IniFile file(content);
        const settings::StoredRules stored = LoadRules(file.Profile());
        EXPECT_EQ(stored.rules, kDefaults) << content;
        EXPECT_EQ(stored.currentRule, std::u16string(DEFAULT_CURRENT_RULE)) << content;
    }
    // CurrentRule alone already counts as a key, so the rules stay empty instead of becoming the
    // defaults.
    IniFile onlyCurrent("[CatalogueRules]\nCurrentRule=YYYY\\MM\n");
    const settings::StoredRules stored = LoadRules(onlyCurrent.Profile());
    EXPECT_TRUE(stored.rules.empty());
    EXPECT_EQ(stored.currentRule, u"YYYY\\MM");
}

TEST(LoadRules, EveryOtherKeyIsARuleWhateverItsName) {
    // CurrentRule is told from the rules by its exact spelling, so "currentrule" is a rule here
    // although the profile ignores case. Repeated and empty values are kept as rules too.
    IniFile file("[CatalogueRules]\n"
                 "000=YYYY\n"
                 "001=YYYY\n"
                 "mine = YYYY-MM \n"
                 "currentrule=YY\n"
                 "002=\n");
    const settings::StoredRules stored = LoadRules(file.Profile());
    EXPECT_EQ(stored.rules, (Rules{u"YYYY", u"YYYY", u"YYYY-MM", u"YY", u""}));
    EXPECT_EQ(stored.currentRule, std::nullopt);
    IniFile withCurrent("[CatalogueRules]\n000=A\nCurrentRule=B\n001=C\n");
    const settings::StoredRules current = LoadRules(withCurrent.Profile());
    EXPECT_EQ(current.rules, (Rules{u"A", u"C"}));
    EXPECT_EQ(current.currentRule, u"B");
}

// As the value of a key is read by its name, a name given twice reads as its first value.
TEST(LoadRules, AKeyGivenTwiceGivesItsFirstValueTwice) {
    struct Case {
        const char* section;
        Rules rules;
    };
    // In the first row the listing names 000, 001 and 000, and each is looked up by name, so the
    // third gives A again and C is never seen. The order is that of the lines, not of the numbers.
    const Case cases[] = {
        {"000=A\n001=B\n000=C\n", {u"A", u"B", u"A"}},
        {"001=B\n000=A\n000=C\n", {u"B", u"A", u"A"}},
        {"000=A\n001=B\n000=C\n002=D\n", {u"A", u"B", u"A", u"D"}},
        {"a=A\nb=B\nA=C\n", {u"A", u"B", u"A"}},
    };
    for (const Case& c : cases) {
        IniFile file(std::string("[CatalogueRules]\n") + c.section);
        EXPECT_EQ(LoadRules(file.Profile()).rules, c.rules) << c.section;
    }
    IniFile current("[CatalogueRules]\nCurrentRule=A\n000=x\nCurrentRule=B\n");
    const settings::StoredRules stored = LoadRules(current.Profile());
    EXPECT_EQ(stored.rules, Rules{u"x"});
    EXPECT_EQ(stored.currentRule, u"A");
}

TEST(LoadRules, ReadsALongKeyListingWhole) {
    // Keys "r00", "r01", ... take 4 units each in the listing; the first buffer holds 100.
    struct Case {
        int numbered;
        bool extraKey; // one more key "x" of 2 units: 24 keys and it list exactly 98
    };
    // 24 keys list 96 units, and "x" makes 98, which is also the count of a listing cut to fit
    // 100, so the count alone cannot tell them apart. 25 keys need 100 units and a terminator, one
    // too many. 250 keys go far beyond the first buffer.
    for (const Case c : {Case{24, false}, Case{24, true}, Case{25, false}, Case{250, true}}) {
        std::string content = "[CatalogueRules]\n";
        Rules expected;
        for (int i = 0; i < c.numbered; ++i) {
            std::string number = std::to_string(i);
            // The padding gives the keys below 10 the same 4 units, as "r07" and its terminator,
            // on which the counts rely.
            if (i < 10)
                number.insert(number.begin(), '0');
            content.append("r").append(number).append("=rule").append(number).append("\n");
            expected.push_back(std::u16string(u"rule").append(number.begin(), number.end()));
        }
        if (c.extraKey) {
            content += "x=last\n";
            expected.push_back(u"last");
        }
        IniFile file(content);
        EXPECT_EQ(LoadRules(file.Profile()).rules, expected) << c.numbered << c.extraKey;
    }
}

TEST(SaveRules, WritesTheSectionAnewAtTheEnd) {
    IniFile file("[CatalogueRules]\n000=old\nCurrentRule=old\n[LastUsed]\nFirstFile=/a\n");
    // The current rule differs from the last rule in letter case, so it counts as unlisted and is
    // added as 004. The empty rule keeps its number 002.
    SaveRules(file.Profile(), {u"YYYY", u"YYYY", u"", u"YYYY\\MM"}, u"YYYY\\mm");
    ASSERT_TRUE(file.Profile().Save());
    EXPECT_EQ(file.OnDisk(), "[LastUsed]\nFirstFile=/a\n"
                             "[CatalogueRules]\n000=YYYY\n001=YYYY\n002=\n003=YYYY\\MM\n"
                             "004=YYYY\\mm\nCurrentRule=YYYY\\mm\n");
}

TEST(SaveRules, CurrentRuleAlreadyListedOrEmpty) {
    IniFile listed;
    SaveRules(listed.Profile(), {u"A", u"B"}, u"B");
    ASSERT_TRUE(listed.Profile().Save());
    EXPECT_EQ(listed.OnDisk(), "[CatalogueRules]\n000=A\n001=B\nCurrentRule=B\n");

    IniFile empty;
    // An empty current rule writes no CurrentRule line, so the load below gives nullopt.
    SaveRules(empty.Profile(), {u"A"}, u"");
    ASSERT_TRUE(empty.Profile().Save());
    EXPECT_EQ(empty.OnDisk(), "[CatalogueRules]\n000=A\n");
    const settings::StoredRules stored = LoadRules(empty.Reloaded());
    EXPECT_EQ(stored.rules, Rules{u"A"});
    EXPECT_EQ(stored.currentRule, std::nullopt);

    IniFile nothing("[CatalogueRules]\n000=A\n");
    // With neither rules nor a current rule no key is written, so the next load brings back the
    // defaults.
    SaveRules(nothing.Profile(), {}, u"");
    EXPECT_EQ(LoadRules(nothing.Profile()).currentRule, std::u16string(DEFAULT_CURRENT_RULE));
}

TEST(SaveRules, OnlyCurrentRuleBecomesTheFirstNumber) {
    IniFile file("[CatalogueRules]\nCurrentRule=YYYY\\MM\n");
    const settings::StoredRules stored = LoadRules(file.Profile());
    // The list is empty, so the current rule is added to it as 000 and survives the round trip as
    // a rule as well.
    SaveRules(file.Profile(), stored.rules, *stored.currentRule);
    const settings::StoredRules reloaded = LoadRules(file.Profile());
    EXPECT_EQ(reloaded.rules, Rules{u"YYYY\\MM"});
    EXPECT_EQ(reloaded.currentRule, u"YYYY\\MM");
}

} // namespace
