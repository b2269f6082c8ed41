// SPDX-License-Identifier: GPL-3.0-or-later
// Every labelled control of the main window and of the About box has its own Alt key, in every
// language, and the key reaches the control: a label's moves the focus into its box, a button's
// presses it.
#include "res/resource_ids.h"
#include "tests/ui/support/test_language.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/message_box.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

// What pressing a key must bring about. The test chooses both its preparation and its check by
// this value, so a new one needs a case in the switch.
enum class KeyEffect { FocusesBox, ChecksButton, TogglesBox, StartsJob, ClosesWindow };

// One row of the table; its name becomes part of the test's name and so may hold only letters,
// digits and underscores.
struct LabelledControl {
    const char* name;
    int nID;
    KeyEffect effect;
};

// A control needs a row here for its key to be pressed. The check for unique keys does not use the
// table; it scans the dialog itself.
const LabelledControl kMainControls[] = {
    {"FirstImageFile", IDC_FIRST_FILE, KeyEffect::FocusesBox},
    {"LastImageFile", IDC_LAST_FILE, KeyEffect::FocusesBox},
    {"FileMask", IDC_FILE_MASK, KeyEffect::FocusesBox},
    {"OutputFolder", IDC_OUTPUT_FOLDER, KeyEffect::FocusesBox},
    {"CatalogueRule", IDC_CATALOGUE_RULE, KeyEffect::FocusesBox},
    {"CopyFiles", IDC_COPY_FILES, KeyEffect::ChecksButton},
    {"MoveFiles", IDC_MOVE_FILES, KeyEffect::ChecksButton},
    {"Overwrite", IDC_OVERWRITE, KeyEffect::TogglesBox},
    {"UseDateTaken", IDC_DATE_TAKEN, KeyEffect::TogglesBox},
    {"CatalogImages", IDOK, KeyEffect::StartsJob},
    {"Close", IDCANCEL, KeyEffect::ClosesWindow},
};

// The widget whose text carries the control's key: a button's own, or the label it is the
// buddy of.
QWidget* KeyHolder(const QWidget& dialog, QWidget* control) {
    // Buttons are settled first because they carry their own text. For other controls the result
    // is null if no label has the control as its buddy, and the caller must check for that.
    if (qobject_cast<QAbstractButton*>(control))
        return control;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

// Whatever is not a button is cast to a label unchecked, so callers may pass only these two kinds.
QString TextOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return static_cast<const QLabel*>(widget)->text();
}

// Every key the dialog's labels and buttons show, with the texts that show it.
std::multimap<int, QString> KeysOf(const QWidget& dialog) {
    // A multimap keeps both texts when two controls share a key; a plain map would drop the second
    // and hide the clash.
    std::multimap<int, QString> keys;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Keeps other widgets away from the unchecked cast in TextOf.
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget))
            continue;
        // Empty for a text without a marked letter. For "Keep &both" it is Alt+B, which toCombined
        // packs with its modifier into one number.
        const QKeySequence key = QKeySequence::mnemonic(TextOf(widget));
        if (!key.isEmpty())
            keys.emplace(key[0].toCombined(), TextOf(widget));
    }
    return keys;
}

void ExpectKeysUnique(const QWidget& dialog) {
    const std::multimap<int, QString> keys = KeysOf(dialog);
    // upper_bound jumps to the next different key, so a key shared by several texts is reported
    // once.
    for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first)) {
        EXPECT_EQ(keys.count(it->first), 1u)
            << QKeySequence(it->first).toString().toStdString() << " is the key of "
            << it->second.toStdString() << " and another";
    }
}

// Keys and focus need an active window, so callers must assert the result before pressing
// anything.
bool ShowActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Reads the key from the text as shown, so the test follows each translation without a list of
// expected letters.
void PressKeyOf(QWidget& dialog, const QWidget& holder) {
    const QKeySequence key = QKeySequence::mnemonic(TextOf(&holder));
    ASSERT_FALSE(key.isEmpty()) << TextOf(&holder).toStdString() << " has no key";
    // Sent where a real key press would arrive: to the widget with the focus, or to the dialog if
    // none has it.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key[0].key(),
                    key[0].keyboardModifiers());
}

// The focus may sit in a child of the control, which counts as well. Without any focused widget
// the result is false.
bool HasFocus(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus == control || (focus && control->isAncestorOf(focus));
}

using MnemonicParam = std::tuple<QString, LabelledControl>;

class MainWindowMnemonicTest : public testing::TestWithParam<MnemonicParam> {
protected:
    void SetUp() override {
        // Installed before the window is built, so that its texts are created in the tested
        // language.
        m_pLanguage = std::make_unique<ui_support::ScopedLanguage>(std::get<0>(GetParam()));
        ASSERT_TRUE(m_pLanguage->IsInstalled());
        m_pDlg = std::make_unique<CVellumtideDlg>();
        ASSERT_TRUE(ShowActive(*m_pDlg));
        // The settings' load selects one of the two operations.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return m_pDlg->IsDlgButtonChecked(IDC_COPY_FILES) ||
                       m_pDlg->IsDlgButtonChecked(IDC_MOVE_FILES);
            },
            5000));
        // Out of every box the keys lead to.
        m_pDlg->GetDlgItem(IDC_FILE_LIST)->setFocus();
    }
    // GoogleTest calls this even after an ASSERT in SetUp has failed, so either pointer may still
    // be null; reset() accepts that. The window goes before the language it was built with.
    void TearDown() override {
        // Takes out boxes left by this test, so that they cannot satisfy the StartsJob check of a
        // later one.
        shell::MessageBox::TakeAnsweredBoxes();
        m_pDlg.reset();
        m_pLanguage.reset();
    }

    std::unique_ptr<ui_support::ScopedLanguage> m_pLanguage;
    std::unique_ptr<CVellumtideDlg> m_pDlg;
};

TEST_P(MainWindowMnemonicTest, KeyIsUniqueAndReachesItsControl) {
    const LabelledControl& row = std::get<1>(GetParam());
    ExpectKeysUnique(*m_pDlg);
    QWidget* control = m_pDlg->GetDlgItem(row.nID);
    ASSERT_NE(control, nullptr);
    const QWidget* holder = KeyHolder(*m_pDlg, control);
    ASSERT_NE(holder, nullptr) << "no label leads to the control";
    auto* button = qobject_cast<QAbstractButton*>(control);
    // A disabled box does not react to its key. The skip comes after the uniqueness check, which
    // therefore still covers it.
    if (row.effect == KeyEffect::TogglesBox && !control->isEnabled())
        GTEST_SKIP() << "the box is disabled in this build";
    // A radio button's key selects it from its partner.
    if (row.effect == KeyEffect::ChecksButton)
        m_pDlg->CheckDlgButton(row.nID == IDC_COPY_FILES ? IDC_MOVE_FILES : IDC_COPY_FILES, true);
    // Read before the key is pressed, as the reference for TogglesBox. The test for null covers
    // the rows whose control is no button.
    const bool bWasChecked = button && button->isChecked();
    // Must be set before the press, because the message box opens as a result of it and nobody is
    // there to answer.
    if (row.effect == KeyEffect::StartsJob)
        shell::MessageBox::SetNextAnswer(QMessageBox::Ok);

    PressKeyOf(*m_pDlg, *holder);

    switch (row.effect) {
    case KeyEffect::FocusesBox:
        EXPECT_TRUE(HasFocus(control));
        break;
    case KeyEffect::ChecksButton:
        // Qt answers a button's shortcut with a short animated click, so the state changes only
        // after keyClick has returned. The other button checks wait for the same reason.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isChecked(); }, 5000));
        break;
    case KeyEffect::TogglesBox:
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isChecked() != bWasChecked; }, 5000));
        break;
    case KeyEffect::StartsJob:
        // The empty inputs stop the start at its first check, which says so.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !shell::MessageBox::TakeAnsweredBoxes().empty(); }, 5000));
        break;
    case KeyEffect::ClosesWindow:
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pDlg->isVisible(); }, 5000));
        break;
    }
}

std::string MnemonicName(const testing::TestParamInfo<MnemonicParam>& info) {
    return std::get<0>(info.param).toStdString() + "_" + std::get<1>(info.param).name;
}

// Pairs each language with each of the eleven rows, and each pair gets a window of its own, so no
// key press affects another test.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowMnemonicTest,
                         testing::Combine(testing::ValuesIn(ui_support::TestLanguages()),
                                          testing::ValuesIn(kMainControls)),
                         MnemonicName);

class AboutBoxMnemonicTest : public testing::TestWithParam<QString> {};

TEST_P(AboutBoxMnemonicTest, OkHasItsKey) {
    // Declared before the dialog and so destroyed after it.
    const ui_support::ScopedLanguage language(GetParam());
    ASSERT_TRUE(language.IsInstalled());
    shell::CAboutDlg dlg;
    ASSERT_TRUE(ShowActive(dlg));
    ExpectKeysUnique(dlg);
    QWidget* ok = dlg.GetDlgItem(IDOK);
    // OK is a button and holds its own key, so no search for a label is needed.
    PressKeyOf(dlg, *ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
    // Shows that the key pressed OK; a dialog closed by rejection would be hidden as well.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxMnemonicTest,
                         testing::ValuesIn(ui_support::TestLanguages()), ui_support::LanguageName);

} // namespace
