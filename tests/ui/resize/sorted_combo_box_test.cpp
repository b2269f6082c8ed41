// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/sorted_combo_box.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks where CSortedComboBox::AddStrings puts new texts, in a sorted and an unsorted box, and
// that it leaves the edit field and the current item alone. Each table case adds its batches in
// turn to a fresh box, then compares the whole list as one string, so a wrong place, a lost text
// and an extra one all show in the same check.
std::string Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items.join(u'|').toStdString();
}

struct AddCase {
    // Also ends the test's name, so it must be unique among the cases and hold no spaces or
    // punctuation.
    const char* name;
    bool bSorted;
    std::vector<std::vector<const char*>> batches; // added one after the other, in UTF-8
    const char* items;                             // the list afterwards, joined by '|'
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case prints as raw
// bytes.
void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class SortedComboBoxAddTest : public testing::TestWithParam<AddCase> {};

TEST_P(SortedComboBoxAddTest, PutsTheTextsInTheirPlaces) {
    const AddCase& c = GetParam();
    CSortedComboBox combo(c.bSorted, nullptr);
    for (const std::vector<const char*>& batch : c.batches) {
        QStringList texts;
        for (const char* text : batch)
            texts << QString::fromUtf8(text);
        combo.AddStrings(texts);
    }
    EXPECT_EQ(Items(combo), c.items);
    // An editable QComboBox makes a completer of its own, which would complete typed text from the
    // list.
    EXPECT_EQ(combo.completer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortedComboBoxAddTest,
    testing::Values(AddCase{"CaseInsensitiveOrder",
                            true,
                            {{"YYYY\\MM", "yy-mm-dd", "B"}, {"a", "YYYY\\DD"}},
                            "a|B|yy-mm-dd|YYYY\\DD|YYYY\\MM"},
                    // Equal texts keep the order they came in: those in the list first.
                    AddCase{"EqualTextsInTheOrderTheyCame",
                            true,
                            {{"Mm", "x"}, {"mM", "a", "MM"}},
                            "a|Mm|mM|MM|x"},
                    AddCase{"APrefixFirstAndOnlyAsciiLettersFolded",
                            true,
                            {{"\u00e9", "E", "ab", "A", "\u00c9"}},
                            "A|ab|E|\u00c9|\u00e9"},
                    AddCase{"DuplicatesAndEmptyTextsKept", true, {{"b", "", "b"}, {""}}, "||b|b"},
                    AddCase{"UnsortedAtTheEnd", false, {{"b", "a"}, {"c", "A"}}, "b|a|c|A"}),
    [](const testing::TestParamInfo<AddCase>& tested) { return tested.param.name; });

TEST(SortedComboBoxTest, AddingKeepsTheBoxTextAndItsCurrentItem) {
    CSortedComboBox combo(true, nullptr);
    combo.setEditText(QStringLiteral("typed"));
    combo.AddStrings({QStringLiteral("d"), QStringLiteral("b")});
    // A plain QComboBox makes the first item put into an empty list current, which would overwrite
    // the typed text.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("typed"));

    combo.setCurrentIndex(1);
    combo.setEditText(QStringLiteral("d, edited"));
    combo.AddStrings({QStringLiteral("c"), QStringLiteral("a")});
    EXPECT_EQ(Items(combo), "a|b|c|d");
    // The current item follows its text, not its number: "d" was at 1 in b|d, and "a" and "c" both
    // went in before it.
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("d, edited"));
}

} // namespace
