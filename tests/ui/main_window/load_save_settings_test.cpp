// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/catalogue_rule.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "settings/ini_profile.h"
#include "settings/settings_location.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/ui/support/native_text.h"
#include "tests/ui/support/settings_sandbox.h"
#include "tests/ui/support/window_controls.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/vellumtide_dlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyValues = std::vector<std::pair<std::u16string, std::u16string>>;

// Upper limit, not a fixed delay: QTest::qWaitFor returns as soon as its condition holds, so a
// passing test does not sit out the five seconds.
constexpr int kWaitMs = 5000;

// One window over a settings file in a temporary folder, opened and closed as a user would.
class LoadSaveSettingsTest : public testing::Test, protected ui_support::WindowControls {
protected:
    // Must come before a window is built, or the window would not use the temporary folder. No
    // file is created here, so a test that skips WriteSettings starts without one.
    void SetUp() override { settings::SetSettingsFileOverride(m_tree.U16("Vellumtide.ini")); }
    // Runs before the members are destroyed: a window a test leaves in m_dlg goes away after this
    // call, when the override no longer points into m_tree.
    void TearDown() override { settings_sandbox::UseScratchSettings(); }

    // Call it before Open, since a window loads the file after being shown. Tests with several
    // windows rewrite the file between them.
    void WriteSettings(std::string_view content) const {
        m_tree.AddFile("Vellumtide.ini", content, 0);
    }

    // Shows a new window and waits for its settings: the load ends by selecting one of the
    // two radio buttons, which start with neither selected.
    void Open() {
        // The new window is built before the old one is released, so a test calls Close or
        // m_dlg.reset() first to keep two windows from living side by side.
        m_dlg = std::make_unique<CVellumtideDlg>();
        m_dlg->show();
        // A failed ASSERT returns from Open alone; the calling test goes on with a window that has
        // not loaded.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Checked(IDC_COPY_FILES) || Checked(IDC_MOVE_FILES); }, kWaitMs));
    }
    // Rejecting is what saves the settings; resetting m_dlg alone drops the window without a save.
    // Afterwards m_dlg is null, so anything a test needs from the window has to be read before
    // this call.
    void Close() {
        m_dlg->reject();
        m_dlg.reset();
    }

    // Dereferences m_dlg unchecked: a window must be open.
    const CResizeDlg& Window() const override { return *m_dlg; }
    // The cast is not checked, so nID must be the id of a button.
    bool Checked(int nID) const { return static_cast<QAbstractButton*>(Item(nID))->isChecked(); }
    QComboBox* Rules() const { return static_cast<QComboBox*>(Item(IDC_CATALOGUE_RULE)); }
    // Reads the drop-down items, not the edit text. A rule typed into the box is missing here
    // until a save and a new load have added it.
    std::vector<std::u16string> RuleList() const {
        std::vector<std::u16string> rules;
        rules.reserve(static_cast<std::size_t>(Rules()->count()));
        for (int i = 0; i < Rules()->count(); ++i)
            rules.push_back(Rules()->itemText(i).toStdU16String());
        return rules;
    }

    // Loads the file again on each call, so a test can compare what is on disk before and after a
    // save.
    settings::IniProfile Saved() const { return settings::IniProfile::Load(Path()); }
    std::u16string Path() const { return m_tree.U16("Vellumtide.ini"); }
    // Returns the pairs in the order in which the keys are listed, so comparing two results also
    // compares the numbering and the place of CurrentRule.
    KeyValues SavedSection(std::u16string_view section) const {
        const settings::IniProfile profile = Saved();
        KeyValues keys;
        // The limit of 65536 leaves ample room: the largest section here, 4000 rules and
        // CurrentRule, needs about 19000 characters with one separator per key.
        for (const std::u16string& key : SplitKeyList(profile.ListKeys(section, 1 << 16)))
            keys.emplace_back(key, profile.GetString(section, key, u"?"));
        return keys;
    }
    // Scans the raw text instead of asking IniProfile, because the order of the sections in the
    // file is part of what is checked.
    std::vector<std::string> SavedSectionNames() const {
        std::vector<std::string> names;
        const std::string text = m_tree.Read("Vellumtide.ini");
        for (std::size_t start = 0; start < text.size();) {
            // On a last line without a line break find returns npos; min turns that into the
            // text's size, so the substring stays in range and the loop ends.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (text[start] == '[')
                names.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }

    // Declared before m_dlg and therefore destroyed after it: the folder outlives a window that is
    // still open when a test ends.
    fixtures::TempTree m_tree;
    std::unique_ptr<CVellumtideDlg> m_dlg;
};

// For comparisons where the order does not matter. It sorts by plain code units, which is not the
// order of the window's list, so both sides of a comparison have to go through it.
std::vector<std::u16string> Sorted(std::vector<std::u16string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(LoadSaveSettingsTest, WithoutAFileTheDefaultsShowAndTheFirstSaveWritesEverySection) {
    Open();
    EXPECT_TRUE(Text(IDC_FIRST_FILE).isEmpty());
    EXPECT_TRUE(Text(IDC_OUTPUT_FOLDER).isEmpty());
    EXPECT_EQ(Text(IDC_FILE_MASK), QStringLiteral("*.jpg,*.mov"));
    // The defaults are not assumed to be declared in the list's order, so only the contents are
    // compared.
    EXPECT_EQ(Sorted(RuleList()),
              Sorted({DEFAULT_CATALOGUE_RULES.begin(), DEFAULT_CATALOGUE_RULES.end()}));
    EXPECT_EQ(Rules()->currentText().toStdU16String(), DEFAULT_CURRENT_RULE);
    EXPECT_TRUE(Checked(IDC_COPY_FILES));
    EXPECT_FALSE(Checked(IDC_MOVE_FILES));
    EXPECT_FALSE(Checked(IDC_OVERWRITE));
    EXPECT_FALSE(Checked(IDC_DATE_TAKEN));
    EXPECT_EQ(m_dlg->size(), m_dlg->minimumSize());
    // The file stores the outer size, frame included, so frameGeometry is needed and not size().
    // It is read here because Close destroys the window.
    const QSize outer = m_dlg->frameGeometry().size();
    const std::vector<std::u16string> shownRules = RuleList();
    Close();

    EXPECT_EQ(SavedSectionNames(), (std::vector<std::string>{"[LastUsed]", "[CatalogueRules]",
                                                             "[WindowSize]", "[Operation]"}));
    // The saved numbering follows the list as shown: item 3 becomes key 003. Appending one
    // character to "00" works for up to ten rules, as index 10 would give the character after 9.
    KeyValues expectedRules;
    for (std::size_t i = 0; i < shownRules.size(); ++i)
        expectedRules.emplace_back(u"00" + std::u16string(1, char16_t(u'0' + i)), shownRules[i]);
    expectedRules.emplace_back(u"CurrentRule", DEFAULT_CURRENT_RULE);
    EXPECT_EQ(SavedSection(u"CatalogueRules"), expectedRules);
    const settings::IniProfile saved = Saved();
    // The fallback "?" tells a missing key from an empty one: FirstFile must be written even
    // though its box is empty.
    EXPECT_EQ(saved.GetString(u"LastUsed", u"FirstFile", u"?"), u"");
    EXPECT_EQ(saved.GetString(u"LastUsed", u"FileMask", u"?"), u"*.jpg,*.mov");
    EXPECT_EQ(saved.GetString(u"LastUsed", u"Output", u"?"), u"");
    EXPECT_EQ(saved.GetInt(u"WindowSize", u"Width", 0), outer.width());
    EXPECT_EQ(saved.GetInt(u"WindowSize", u"Height", 0), outer.height());
    EXPECT_EQ(saved.GetString(u"Operation", u"CopyOrMove", u"?"), u"1");
    EXPECT_EQ(saved.GetString(u"Operation", u"Overwrite", u"?"), u"0");
    EXPECT_EQ(saved.GetString(u"Operation", u"DateTaken", u"?"), u"0");
}

TEST_F(LoadSaveSettingsTest, ReopensAsTheUserLeftIt) {
    // The run will cover files 1 and 2, which leaves file 3 as the one the reopened window has to
    // move on to.
    m_tree.AddFile("photos/Day1/IMG_0001.JPG");
    m_tree.AddFile("photos/Day1/IMG_0002.JPG");
    m_tree.AddFile("photos/Day1/IMG_0003.JPG");
    Open();
    SetText(IDC_FIRST_FILE, QString::fromStdU16String(m_tree.U16("photos/Day1/IMG_0001.JPG")));
    SetText(IDC_LAST_FILE, QString::fromStdU16String(m_tree.U16("photos/Day1/IMG_0002.JPG")));
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg"));
    SetText(IDC_OUTPUT_FOLDER, QStringLiteral("/archive/photos"));
    // A rule the defaults do not contain, so the save has to add it to the list as well as store
    // it as the current one.
    Rules()->setEditText(QStringLiteral("YYYY\\MM"));
    static_cast<QAbstractButton*>(Item(IDC_MOVE_FILES))->click();
    static_cast<QAbstractButton*>(Item(IDC_OVERWRITE))->click();
    // Ticked as the program does it: a build that reads no dates keeps the box from the mouse.
    static_cast<QAbstractButton*>(Item(IDC_DATE_TAKEN))->setChecked(true);
    // Read after the typing, yet it still lacks the typed rule; the reopened list must be this one
    // plus exactly that rule.
    const std::vector<std::u16string> rulesBefore = RuleList();
    Close();

    Open();
    // The run moves on past the previous last file.
    EXPECT_EQ(Text(IDC_FIRST_FILE).toStdU16String(), m_tree.U16("photos/Day1/IMG_0003.JPG"));
    // File 3 is both the next file and the last one in the tree, so both boxes show it and the
    // list has a single row.
    EXPECT_EQ(Text(IDC_LAST_FILE).toStdU16String(), m_tree.U16("photos/Day1/IMG_0003.JPG"));
    EXPECT_EQ(Rows(), std::vector<QString>{ui_support::NativeText("Day1/IMG_0003.JPG")});
    EXPECT_EQ(Text(IDC_FILE_MASK), QStringLiteral("*.jpg"));
    EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), QStringLiteral("/archive/photos"));
    EXPECT_EQ(Rules()->currentText(), QStringLiteral("YYYY\\MM"));
    std::vector<std::u16string> rulesAfter = rulesBefore;
    rulesAfter.push_back(u"YYYY\\MM");
    EXPECT_EQ(Sorted(RuleList()), Sorted(rulesAfter));
    EXPECT_FALSE(Checked(IDC_COPY_FILES));
    EXPECT_TRUE(Checked(IDC_MOVE_FILES));
    EXPECT_TRUE(Checked(IDC_OVERWRITE));
    EXPECT_TRUE(Checked(IDC_DATE_TAKEN));
}

// One stored run and the two paths the boxes must show afterwards. The paths are all relative to
// the temporary folder and go through m_tree.U16 before use.
struct ContinuationCase {
    const char* name;
    const char* storedLastFile; // relative to the temporary folder
    // Added to the four files that the test body creates for every case.
    std::vector<const char*> extraFiles;
    const char* firstFileShown;
    const char* lastFileShown;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the struct's bytes.
void PrintTo(const ContinuationCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from the fixture.
class WindowContinuationTest : public LoadSaveSettingsTest,
                               public testing::WithParamInterface<ContinuationCase> {};

TEST_P(WindowContinuationTest, TheFileBoxesShowWhereTheNewRunStarts) {
    const ContinuationCase& c = GetParam();
    // Day2 holds two files and has a folder on either side, so the cases can tell the next file in
    // the folder from the next file in the tree.
    for (const char* file : {"R/Day1/IMG_0002.JPG", "R/Day2/IMG_0004.JPG", "R/Day2/IMG_0005.JPG",
                             "R/Day3/IMG_0006.JPG"})
        m_tree.AddFile(file);
    for (const char* file : c.extraFiles)
        m_tree.AddFile(file);
    // Stored as the window stores them, in the system's own way.
    WriteSettings("[LastUsed]\nFirstFile=" + platform::ToUtf8(m_tree.U16("R/Day1/IMG_0002.JPG")) +
                  "\nLastFile=" + platform::ToUtf8(m_tree.U16(c.storedLastFile)) + "\n");
    Open();
    EXPECT_EQ(Text(IDC_FIRST_FILE).toStdU16String(), m_tree.U16(c.firstFileShown));
    EXPECT_EQ(Text(IDC_LAST_FILE).toStdU16String(), m_tree.U16(c.lastFileShown));
}

// The search for a next file stays in the folder of the stored last file. After 0004 it finds
// 0005, and the last box jumps to 0006, the end of the tree. After 0005 Day2 has nothing more, and
// the stored pair is shown although Day3 has a file. A folder that does not exist ends the same
// way. The XMP file comes next because its name sorts between 0004.JPG and 0005.JPG, whatever the
// file mask would say.
INSTANTIATE_TEST_SUITE_P(Cases, WindowContinuationTest,
                         testing::Values(ContinuationCase{"NextFileInTheFolder",
                                                          "R/Day2/IMG_0004.JPG",
                                                          {},
                                                          "R/Day2/IMG_0005.JPG",
                                                          "R/Day3/IMG_0006.JPG"},
                                         ContinuationCase{"EndOfTheFolderShowsThePreviousRun",
                                                          "R/Day2/IMG_0005.JPG",
                                                          {},
                                                          "R/Day1/IMG_0002.JPG",
                                                          "R/Day2/IMG_0005.JPG"},
                                         ContinuationCase{"AnyFileTypeFollows",
                                                          "R/Day2/IMG_0004.JPG",
                                                          {"R/Day2/IMG_0004.XMP"},
                                                          "R/Day2/IMG_0004.XMP",
                                                          "R/Day3/IMG_0006.JPG"},
                                         ContinuationCase{"LetterCaseApart",
                                                          "R/Day2/img_0004.jpg",
                                                          {},
                                                          "R/Day2/IMG_0005.JPG",
                                                          "R/Day3/IMG_0006.JPG"},
                                         ContinuationCase{"NoSuchFolder",
                                                          "R/Gone/IMG_0004.JPG",
                                                          {},
                                                          "R/Day1/IMG_0002.JPG",
                                                          "R/Gone/IMG_0004.JPG"}),
                         [](const testing::TestParamInfo<ContinuationCase>& tested) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique within the
                             // suite.
                             return tested.param.name;
                         });

struct RulesCase {
    const char* name;
    std::string section;                   // the rules section's lines as stored
    std::vector<std::u16string> listShown; // in the list's order
    // Kept apart from listShown because the box can show a rule that the list does not contain.
    std::u16string boxShown;
    // The whole section after closing, in file order and with CurrentRule last where there is one.
    KeyValues saved;
};

void PrintTo(const RulesCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowRulesTest : public LoadSaveSettingsTest,
                        public testing::WithParamInterface<RulesCase> {};

// The window is closed without an edit, so each difference between the stored and the saved
// section comes from loading and saving alone.
TEST_P(WindowRulesTest, LoadIntoTheRuleBoxAndSaveRenumbered) {
    const RulesCase& c = GetParam();
    WriteSettings("[CatalogueRules]\n" + c.section);
    Open();
    // Compared unsorted, unlike in the defaults test: the list's order decides which number each
    // rule gets in the file.
    EXPECT_EQ(RuleList(), c.listShown);
    EXPECT_EQ(Rules()->currentText().toStdU16String(), c.boxShown);
    Close();
    EXPECT_EQ(SavedSection(u"CatalogueRules"), c.saved);
}

// Thirty keys of 19 characters each: far more than one listing buffer of 100 holds.
std::string LongRulesSection() {
    std::string section;
    // Starting at 10 gives each number two digits, so R10 to R39 are in text order as well as in
    // number order and the expected list needs no sorting.
    for (int i = 10; i < 40; ++i)
        section += "added_by_hand_" + std::to_string(i) + "_key=R" + std::to_string(i) + "\n";
    return section;
}

std::vector<std::u16string> LongRulesList() {
    std::vector<std::u16string> rules;
    // Splits the number into its two digits: 27 gives '2' and '7', hence R27.
    for (int i = 10; i < 40; ++i)
        rules.push_back({u'R', char16_t(u'0' + i / 10), char16_t(u'0' + i % 10)});
    return rules;
}

// The section expected for a list without a current rule. Index 12 turns "000" into "012"; the
// first digit is never set, so this holds for up to 100 rules.
KeyValues Numbered(const std::vector<std::u16string>& rules) {
    KeyValues keys;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        std::u16string key = u"000";
        key[1] = char16_t(u'0' + i / 10);
        key[2] = char16_t(u'0' + i % 10);
        keys.emplace_back(key, rules[i]);
    }
    return keys;
}

// A single key in the section, even CurrentRule, is enough to keep the defaults out. The list is
// sorted on loading, so YYYY, MM, YYYY is saved as MM, YYYY, YYYY under new numbers. Key names are
// matched with their case: currentrule=MM is just another rule and leaves the box empty. Rules are
// compared with their case too, so the current rule YYYY is not found in a list holding yyyy and
// is saved after it as 001.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRulesTest,
    testing::Values(
        RulesCase{"OnlyTheCurrentRule",
                  "CurrentRule=YYYY\\MM\n",
                  {},
                  u"YYYY\\MM",
                  {{u"000", u"YYYY\\MM"}, {u"CurrentRule", u"YYYY\\MM"}}},
        RulesCase{"DuplicatesAreKept",
                  "000=YYYY\n001=MM\n002=YYYY\nCurrentRule=MM\n",
                  {u"MM", u"YYYY", u"YYYY"},
                  u"MM",
                  {{u"000", u"MM"}, {u"001", u"YYYY"}, {u"002", u"YYYY"}, {u"CurrentRule", u"MM"}}},
        RulesCase{"NoCurrentRuleLeavesTheBoxEmptyAndWritesNone",
                  "000=YYYY\n001=MM\n",
                  {u"MM", u"YYYY"},
                  u"",
                  {{u"000", u"MM"}, {u"001", u"YYYY"}}},
        RulesCase{"AnyOtherKeyNameAddsARule",
                  "000=YYYY\nmine=dd\ncurrentrule=MM\n",
                  {u"dd", u"MM", u"YYYY"},
                  u"",
                  {{u"000", u"dd"}, {u"001", u"MM"}, {u"002", u"YYYY"}}},
        RulesCase{"ACurrentRuleDifferingInCaseIsNew",
                  "000=yyyy\nCurrentRule=YYYY\n",
                  {u"yyyy"},
                  u"YYYY",
                  {{u"000", u"yyyy"}, {u"001", u"YYYY"}, {u"CurrentRule", u"YYYY"}}},
        RulesCase{"AListingLongerThanOneBufferIsReadWhole", LongRulesSection(), LongRulesList(),
                  u"", Numbered(LongRulesList())}),
    [](const testing::TestParamInfo<RulesCase>& tested) { return tested.param.name; });

// The list's order: the ASCII letters folded, unit by unit, equal texts as they came.
std::vector<std::u16string> InListOrder(std::vector<std::u16string> rules) {
    const auto folded = [](std::u16string text) {
        for (char16_t& unit : text)
            unit = unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
        return text;
    };
    // The sort has to be stable: yyyy and YYYY are equal once folded, and a plain sort could swap
    // them against the order in which they were loaded.
    std::stable_sort(rules.begin(), rules.end(), [&](const auto& left, const auto& right) {
        return folded(left) < folded(right);
    });
    return rules;
}

// Thousands of rules, as a file kept for years holds them: typed in no order, some twice or in
// other letter case, past key 999, with the current rule among them.
TEST_F(LoadSaveSettingsTest, ThousandsOfRulesComeBackAsTheyWereLoaded) {
    constexpr int kRules = 4000;
    std::string section = "[CatalogueRules]\n";
    std::vector<std::u16string> stored;
    for (int i = 0; i < kRules; ++i) {
        // 7919 and 1500 share no factor, so 1500 successive values of i give each trip number
        // once, in scattered order: 0, 419, 838, 1257, 176. Over 4000 rules each number therefore
        // comes up two or three times.
        const int trip = (i * 7919) % 1500;
        // Each third rule starts in lower case. Sorted by plain code units, the YYYY rules would
        // all precede the yyyy ones; folded, the two kinds mix.
        std::string rule = (i % 3 == 0 ? "yyyy\\Trip " : "YYYY\\Trip ") + std::to_string(trip);
        // Eight rules, from i = 7 to i = 3507, have an empty value. They count as rules, sort to
        // the front of the list and must be saved again.
        if (i % 500 == 7)
            rule.clear();
        // Four keys, such as mine999, are not numbers, and the others are not padded to three
        // digits; neither may matter to the load.
        const std::string key = i % 1000 == 999 ? "mine" + std::to_string(i) : std::to_string(i);
        section.append(key).append("=").append(rule).append("\n");
        stored.push_back(std::u16string(rule.begin(), rule.end()));
    }
    // Trip 42 is already in the list in this spelling, first at i = 18, so the save must not add
    // it again.
    section += "CurrentRule=yyyy\\Trip 42\n";
    WriteSettings(section);
    Open();
    const std::vector<std::u16string> listed = InListOrder(stored);
    // An ASSERT, because the section expected below is built from the same list.
    ASSERT_EQ(RuleList(), listed);
    EXPECT_EQ(Rules()->currentText(), QStringLiteral("yyyy\\Trip 42"));
    Close();

    KeyValues expected;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        std::u16string key = u"000";
        const std::string number = std::to_string(i);
        // Pads to three digits and lets longer numbers grow. For 7 the last character is replaced,
        // giving 007. For 1234 the offset is 0 and replace cuts its count to the three characters
        // present, giving 1234.
        key.replace(key.size() - std::min(key.size(), number.size()), number.size(),
                    std::u16string(number.begin(), number.end()));
        expected.emplace_back(key, listed[i]);
    }
    expected.emplace_back(u"CurrentRule", u"yyyy\\Trip 42");
    const KeyValues saved = SavedSection(u"CatalogueRules");
    EXPECT_EQ(saved, expected);

    // Loaded again, the saved list is the same list and saves as the same section.
    Open();
    // A second round must change nothing: no rule is doubled or moved, although the keys now run
    // from 000 to 3999.
    EXPECT_EQ(RuleList(), listed);
    Close();
    EXPECT_EQ(SavedSection(u"CatalogueRules"), saved);
}

TEST_F(LoadSaveSettingsTest, AnEmptyRulesSectionGivesTheDefaultsAgain) {
    // A header without keys counts as no rules at all. The section after it shows that its keys
    // are not taken for rules.
    WriteSettings("[CatalogueRules]\n[Operation]\nCopyOrMove=1\n");
    Open();
    EXPECT_EQ(Rules()->count(), static_cast<int>(DEFAULT_CATALOGUE_RULES.size()));
    EXPECT_EQ(Rules()->currentText().toStdU16String(), DEFAULT_CURRENT_RULE);
}

// What the three buttons show after loading an [Operation] section, and what closing writes for
// copy or move.
struct OperationCase {
    const char* name;
    const char* section;
    bool copyShown;
    bool overwriteShown;
    bool dateTakenShown;
    // Given separately because the save writes 1 or 0 and not the stored text: a stored 2 comes
    // back as 0.
    const char16_t* copyOrMoveSaved;
};

void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowOperationTest : public LoadSaveSettingsTest,
                            public testing::WithParamInterface<OperationCase> {};

// The values for Overwrite and DateTaken are derived from what is shown, since a ticked box is
// saved as 1 and a cleared one as 0.
TEST_P(WindowOperationTest, SelectsTheButtonsAndSavesThem) {
    const OperationCase& c = GetParam();
    WriteSettings(std::string("[Operation]\n") + c.section);
    Open();
    EXPECT_EQ(Checked(IDC_COPY_FILES), c.copyShown);
    EXPECT_EQ(Checked(IDC_MOVE_FILES), !c.copyShown);
    EXPECT_EQ(Checked(IDC_OVERWRITE), c.overwriteShown);
    EXPECT_EQ(Checked(IDC_DATE_TAKEN), c.dateTakenShown);
    Close();
    EXPECT_EQ(Saved().GetString(u"Operation", u"CopyOrMove", u"?"), c.copyOrMoveSaved);
    EXPECT_EQ(Saved().GetString(u"Operation", u"Overwrite", u"?"), c.overwriteShown ? u"1" : u"0");
    EXPECT_EQ(Saved().GetString(u"Operation", u"DateTaken", u"?"), c.dateTakenShown ? u"1" : u"0");
}

// Only 1 turns a setting on. A 2 or a word such as yes reads as off, which for CopyOrMove means
// move. An empty or missing value takes the default instead: copy, with both boxes cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOperationTest,
    testing::Values(
        OperationCase{"MoveAndOverwrite", "CopyOrMove=0\nOverwrite=1\n", false, true, false, u"0"},
        OperationCase{"CopyOrMoveTwoIsMove", "CopyOrMove=2\n", false, false, false, u"0"},
        OperationCase{"NotANumberIsMove", "CopyOrMove=yes\nOverwrite=yes\nDateTaken=yes\n", false,
                      false, false, u"0"},
        OperationCase{"EmptyValuesTakeTheDefaults", "CopyOrMove=\nOverwrite=\nDateTaken=\n", true,
                      false, false, u"1"},
        OperationCase{"DateTakenAlone", "DateTaken=1\n", true, false, true, u"1"},
        OperationCase{"DateTakenTwoIsOff", "Overwrite=1\nDateTaken=2\n", true, true, false, u"1"}),
    [](const testing::TestParamInfo<OperationCase>& tested) { return tested.param.name; });

struct KeepBothCase {
    const char* name;
    const char* section;
    bool overwriteShown;
    bool keepBothShown;
};

void PrintTo(const KeepBothCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowKeepBothTest : public LoadSaveSettingsTest,
                           public testing::WithParamInterface<KeepBothCase> {};

// Checks both boxes each time, because the state of one limits the other.
TEST_P(WindowKeepBothTest, TicksTheBoxAndSavesIt) {
    const KeepBothCase& c = GetParam();
    WriteSettings(std::string("[Operation]\n") + c.section);
    Open();
    EXPECT_EQ(Checked(IDC_OVERWRITE), c.overwriteShown);
    EXPECT_EQ(Checked(IDC_KEEP_BOTH), c.keepBothShown);
    Close();
    EXPECT_EQ(Saved().GetString(u"Operation", u"Overwrite", u"?"), c.overwriteShown ? u"1" : u"0");
    EXPECT_EQ(Saved().GetString(u"Operation", u"KeepBoth", u"?"), c.keepBothShown ? u"1" : u"0");
}

// A file can hold both settings at once, which the window cannot show. Overwrite then stays
// ticked, Keep both is cleared, and closing writes KeepBoth=0.
INSTANTIATE_TEST_SUITE_P(Cases, WindowKeepBothTest,
                         testing::Values(KeepBothCase{"KeepBoth", "KeepBoth=1\n", false, true},
                                         KeepBothCase{"KeepBothOff", "KeepBoth=0\n", false, false},
                                         KeepBothCase{"OverwriteWinsOverKeepBoth",
                                                      "Overwrite=1\nKeepBoth=1\n", true, false}),
                         [](const testing::TestParamInfo<KeepBothCase>& tested) {
                             return tested.param.name;
                         });

// Overwrite and Keep both say opposite things of a taken name: ticking one clears the other,
// and a box cleared by hand clears nothing.
TEST_F(LoadSaveSettingsTest, OverwriteAndKeepBothExcludeEachOther) {
    Open();
    auto* overwrite = static_cast<QAbstractButton*>(Item(IDC_OVERWRITE));
    auto* keepBoth = static_cast<QAbstractButton*>(Item(IDC_KEEP_BOTH));
    EXPECT_EQ(keepBoth->text(), QStringLiteral("Keep &both"));
    // The clicks pass through overwrite alone, Keep both alone, overwrite alone and neither, so
    // the exclusion is seen in both directions before a box is cleared by hand.
    overwrite->click();
    keepBoth->click();
    EXPECT_FALSE(overwrite->isChecked());
    EXPECT_TRUE(keepBoth->isChecked());
    overwrite->click();
    EXPECT_TRUE(overwrite->isChecked());
    EXPECT_FALSE(keepBoth->isChecked());
    overwrite->click();
    EXPECT_FALSE(overwrite->isChecked());
    EXPECT_FALSE(keepBoth->isChecked());
    // Leaves just Keep both ticked, so that the saved pair must be 0 and 1.
    keepBoth->click();
    Close();
    EXPECT_EQ(Saved().GetString(u"Operation", u"Overwrite", u"?"), u"0");
    EXPECT_EQ(Saved().GetString(u"Operation", u"KeepBoth", u"?"), u"1");
}

TEST_F(LoadSaveSettingsTest, AStoredSizeIsTakenAsADragOfTheCornerAndCentred) {
    // This first window finds no settings and supplies the opening size and the layout against
    // which the second one is measured.
    Open();
    const QSize opening = m_dlg->frameGeometry().size();
    const QRect button = Item(IDOK)->geometry();
    const QRect list = Item(IDC_FILE_LIST)->geometry();
    m_dlg.reset(); // never closed: nothing saved

    // Larger than the opening size, which is also the window's minimum, so the stored size can be
    // applied in full.
    const QSize stored = opening + QSize(120, 80);
    WriteSettings("[WindowSize]\nWidth=" + std::to_string(stored.width()) +
                  "\nHeight=" + std::to_string(stored.height()) + "\n");
    Open();
    EXPECT_EQ(m_dlg->frameGeometry().size(), stored);
    // The button keeps its size and moves with the corner, while the list below keeps its top left
    // corner and grows by the same 120 by 80.
    EXPECT_EQ(Item(IDOK)->geometry(), button.translated(120, 80));
    EXPECT_EQ(Item(IDC_FILE_LIST)->geometry(), list.adjusted(0, 0, 120, 80));
    const QRect area = m_dlg->screen()->availableGeometry();
    // Halving odd sizes can put the centre a pixel off in each direction, hence the tolerance of
    // 2.
    EXPECT_LE((m_dlg->frameGeometry().center() - area.center()).manhattanLength(), 2);
    Close();
    // Opening and closing must give back the same outer size; were the frame counted differently
    // on either side, the window would change size from one session to the next.
    EXPECT_EQ(Saved().GetInt(u"WindowSize", u"Width", 0), stored.width());
    EXPECT_EQ(Saved().GetInt(u"WindowSize", u"Height", 0), stored.height());
}

struct ColumnWidths {
    int nFile;
    int nOutput;
    int nUnused; // the list's width that neither column nor the scroll bar takes
    // EXPECT_EQ needs it, and the defaulted form compares all three widths.
    bool operator==(const ColumnWidths&) const = default;
};

void PrintTo(const ColumnWidths& widths, std::ostream* os) {
    *os << "File " << widths.nFile << ", Output " << widths.nOutput << ", unused "
        << widths.nUnused;
}

// The two column widths at one window size are the same whether the window opened at it, was
// dragged to it or took it from the settings, also when the stored size is the opening size.
TEST_F(LoadSaveSettingsTest, TheColumnsFollowTheListHoweverItsSizeWasReached) {
    // Looks the list up through m_dlg at each call, so the same lambda serves the windows opened
    // later in the test.
    const auto widths = [this] {
        auto* list = static_cast<QTableView*>(Item(IDC_FILE_LIST));
        const QHeaderView* header = list->horizontalHeader();
        // The style's width for a scroll bar, taken off whether or not one is showing, so the
        // result does not depend on the number of rows.
        const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        return ColumnWidths{header->sectionSize(COLUMN_FILE), header->sectionSize(COLUMN_OUTPUT),
                            list->width() - scrollBar - header->length()};
    };
    // The new size may arrive only after the window system has answered, so this waits for it and
    // returns false if it never comes.
    const auto resizeBy = [this](const QSize& change) {
        const QSize target = m_dlg->size() + change;
        m_dlg->resize(target);
        return QTest::qWaitFor([&] { return m_dlg->size() == target; }, kWaitMs);
    };
    const QSize larger(120, 80);

    Open();
    const QSize opening = m_dlg->frameGeometry().size();
    const ColumnWidths atOpening = widths();
    // The Output column reaches the scroll bar, but for a small gap.
    EXPECT_GE(atOpening.nUnused, 0);
    EXPECT_LT(atOpening.nUnused, 10);
    ASSERT_TRUE(resizeBy(larger));
    const ColumnWidths whenLarger = widths();
    // The Output column takes the whole 120 added pixels.
    EXPECT_EQ(whenLarger.nOutput, atOpening.nOutput + larger.width());
    // Shrinking back must restore the first widths exactly; otherwise repeated dragging would
    // shift the columns.
    ASSERT_TRUE(resizeBy(QSize(-larger.width(), -larger.height())));
    EXPECT_EQ(widths(), atOpening);
    m_dlg.reset(); // never closed: nothing saved

    // The opening size is stored too, since a window that already has the stored size may get no
    // resize to lay its columns out by.
    for (const QSize& stored : {opening, opening + larger}) {
        SCOPED_TRACE(stored.width());
        WriteSettings("[WindowSize]\nWidth=" + std::to_string(stored.width()) +
                      "\nHeight=" + std::to_string(stored.height()) + "\n");
        Open();
        ASSERT_EQ(m_dlg->frameGeometry().size(), stored);
        EXPECT_EQ(widths(), stored == opening ? atOpening : whenLarger);
        m_dlg.reset();
    }
}

TEST_F(LoadSaveSettingsTest, ASizeIsAppliedOnlyWithBothWidthAndHeight) {
    Open();
    const QSize opening = m_dlg->size();
    m_dlg.reset();

    // A missing, a zero and a non-numeric height must each leave the window as it was, without
    // applying the valid width of 900 on its own.
    for (const char* section : {"Width=900\n", "Width=900\nHeight=0\n", "Width=900\nHeight=x\n"}) {
        WriteSettings(std::string("[WindowSize]\n") + section);
        Open();
        EXPECT_EQ(m_dlg->size(), opening) << section;
        m_dlg.reset();
    }
}

TEST_F(LoadSaveSettingsTest, AWindowThatNeverAppearsStillLoads) {
    WriteSettings("[LastUsed]\nOutput=/out\n");
    m_dlg = std::make_unique<CVellumtideDlg>();
    // Has to be set before show(). The window then counts as shown to Qt but never reaches the
    // screen, so the load may not wait for it to appear.
    m_dlg->setAttribute(Qt::WA_DontShowOnScreen);
    m_dlg->show();
    // Without an [Operation] section the load selects copy, so waiting for that one button is
    // enough.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Checked(IDC_COPY_FILES); }, kWaitMs));
    EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), QStringLiteral("/out"));
}

TEST_F(LoadSaveSettingsTest, SavesOnceWhenClosedAndNeverBeforeTheLoad) {
    WriteSettings("[LastUsed]\nOutput=/kept\n");
    // Not through Open, which would wait for the load that this window must not reach.
    m_dlg = std::make_unique<CVellumtideDlg>();
    m_dlg->show();
    m_dlg->reject(); // before the first tick
    // The boxes were still unfilled at this point, and saving them would have replaced the stored
    // folder.
    EXPECT_EQ(Saved().GetString(u"LastUsed", u"Output", u"?"), u"/kept");
    // The fallback of -1 comes back because no window size was written either.
    EXPECT_EQ(Saved().GetInt(u"WindowSize", u"Width", -1), -1);
    m_dlg.reset();

    Open();
    SetText(IDC_OUTPUT_FOLDER, QStringLiteral("/changed"));
    // reject() ends in this same call. Using it directly keeps the window alive, so it can be
    // changed and closed a second time.
    m_dlg->done(QDialog::Rejected);
    EXPECT_EQ(Saved().GetString(u"LastUsed", u"Output", u"?"), u"/changed");
    // This change must not reach the file: the first close has already saved.
    SetText(IDC_OUTPUT_FOLDER, QStringLiteral("/again"));
    m_dlg->done(QDialog::Rejected);
    EXPECT_EQ(Saved().GetString(u"LastUsed", u"Output", u"?"), u"/changed");
}

} // namespace
