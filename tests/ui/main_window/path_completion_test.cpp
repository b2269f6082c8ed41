// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_ids.h"
#include "tests/fixtures/settled_folders.h"
#include "tests/ui/main_window/job_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <vector>

namespace {

using job_window::WindowTest;

// Completion in First Image File, typed key by key into a shown, active window.
class PathCompletionTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
    }

    QLineEdit* FirstFile() const { return Edit(IDC_FIRST_FILE); }
    QAbstractItemView* Popup() const { return FirstFile()->completer()->popup(); }

    // Types the text as a person does: by the last key the folder it names has been read,
    // so the list offers what that folder holds.
    bool Type(const QString& text) const {
        FirstFile()->clear();
        FirstFile()->setFocus(Qt::MouseFocusReason);
        const QString typed = QDir::fromNativeSeparators(text);
        const QString folder = typed.left(typed.lastIndexOf(u'/'));
        QTest::keyClicks(FirstFile(), text.chopped(1));
        const auto* model = static_cast<QFileSystemModel*>(FirstFile()->completer()->model());
        const bool bRead =
            QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 3; }, 10000);
        QTest::keyClicks(FirstFile(), text.right(1));
        return bRead;
    }
    // Also lets the window system catch up with the list's opening or closing, as it has by
    // the time a person clicks.
    bool WaitForPopup(bool bVisible) const {
        const bool bReached =
            QTest::qWaitFor([&] { return Popup()->isVisible() == bVisible; }, 10000);
        QCoreApplication::processEvents();
        return bReached;
    }

    // The control that has the focus, the rule box standing for its edit field.
    QWidget* FocusedControl() const {
        QWidget* focus = m_dlg.focusWidget();
        if (focus != nullptr && focus->parentWidget() == Item(IDC_CATALOGUE_RULE))
            return focus->parentWidget();
        return focus;
    }
};

TEST_F(PathCompletionTest, AListThatOnlyRepeatsTheTypedPathCloses) {
    ASSERT_TRUE(Type(PathOf("R/Day1/IMG_000")));
    ASSERT_TRUE(WaitForPopup(true));
    EXPECT_EQ(FirstFile()->completer()->completionCount(), 3);

    QTest::keyClicks(FirstFile(), QStringLiteral("2.JPG"));
    EXPECT_TRUE(WaitForPopup(false));
    EXPECT_EQ(Text(IDC_FIRST_FILE), PathOf("R/Day1/IMG_0002.JPG"));
    // A whole name that still begins others keeps the list open.
    m_tree.AddFile("R/Day2/IMG_0004.JPG.xmp");
    ASSERT_TRUE(Type(PathOf("R/Day2/IMG_0004.JPG")));
    ASSERT_TRUE(WaitForPopup(true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Popup()->isVisible());
}

// A file that comes into the typed folder after the list has read it is offered from the next
// key on, also when the folder's times could vouch for the reading.
TEST_F(PathCompletionTest, AFileAddedBetweenKeysIsOfferedFromTheNextKey) {
    fixtures::WaitUntilSettled({m_tree.U16("R/Day1")});
    ASSERT_TRUE(Type(PathOf("R/Day1/IMG_000")));
    ASSERT_TRUE(WaitForPopup(true));
    EXPECT_EQ(FirstFile()->completer()->completionCount(), 3);

    m_tree.AddFile("R/Day1/IMG_0009.JPG");
    QTest::keyClicks(FirstFile(), QStringLiteral("9"));
    const QString added = QDir::fromNativeSeparators(PathOf("R/Day1/IMG_0009.JPG"));
    const QCompleter* completer = FirstFile()->completer();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return completer->completionCount() == 1 &&
                   QDir::fromNativeSeparators(completer->currentCompletion()) == added;
        },
        10000));
}

// What the program writes into a box, as the run's last file, has its folder read; a file that
// comes into that folder after it is offered once somebody types into the box.
TEST_F(PathCompletionTest, AFolderTheProgramNamedIsReadAgainWhenTypedInto) {
    fixtures::WaitUntilSettled({m_tree.U16("R/Day1")});
    QLineEdit* lastFile = Edit(IDC_LAST_FILE);
    const auto* model = static_cast<QFileSystemModel*>(lastFile->completer()->model());
    SetText(IDC_LAST_FILE, PathOf("R/Day1/IMG_0001.JPG"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->rowCount(model->index(PathOf("R/Day1"))) >= 3; }, 10000));

    m_tree.AddFile("R/Day1/IMG_0009.JPG");
    SetText(IDC_LAST_FILE, PathOf("R/Day1/IMG_0002.JPG"));
    lastFile->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(lastFile, Qt::Key_Backspace);
    QTest::keyClicks(lastFile, QStringLiteral("9"));
    const QString added = QDir::fromNativeSeparators(PathOf("R/Day1/IMG_0009.JPG"));
    const QCompleter* completer = lastFile->completer();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return completer->completionCount() == 1 &&
                   QDir::fromNativeSeparators(completer->currentCompletion()) == added;
        },
        10000));
}

// Each click is aimed beside the list while it stands open over the boxes below.
TEST_F(PathCompletionTest, AClickBesideTheListReachesWhatItWasAimedAt) {
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg"));
    std::vector<int> targets = {IDC_CATALOGUE_RULE, IDC_OUTPUT_FOLDER, IDC_FILE_LIST, IDOK};
#ifdef _WIN32
    // Under Wine a click given to the window while the list is open presses no button: there
    // the button is left to the test of the click the window meets late.
    targets.pop_back();
#endif
    for (int nTargetID : targets) {
        SCOPED_TRACE(nTargetID);
        SetText(IDC_CATALOGUE_RULE, QStringLiteral("YYYY"));
        SetText(IDC_OUTPUT_FOLDER, QString());
        ASSERT_TRUE(Type(PathOf("R/Day1/IMG_000")));
        ASSERT_TRUE(WaitForPopup(true));
        QWidget* target = Item(nTargetID);
        const QPoint aim = target->mapTo(&m_dlg, target->rect().center());
        ASSERT_FALSE(Popup()->geometry().contains(m_dlg.mapToGlobal(aim)));

        // With Output Folder empty, a press of Catalog Images shows its message.
        if (nTargetID == IDOK)
            shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
        // Through the window, as the window system delivers it, not straight to the control.
        QTest::mouseClick(m_dlg.windowHandle(), Qt::LeftButton, {}, aim);
        EXPECT_FALSE(Popup()->isVisible());
        if (nTargetID == IDOK) {
            EXPECT_EQ(AnsweredTexts(),
                      std::vector<QString>{QStringLiteral("Please specify the output folder")});
            EXPECT_EQ(FocusedControl(), Item(IDC_OUTPUT_FOLDER));
        } else {
            EXPECT_EQ(FocusedControl(), target);
            EXPECT_TRUE(AnsweredTexts().empty());
        }
        // Keys typed while the window had not yet caught up with the click still went to the
        // list, which had the keyboard; they belong to the control clicked.
        QTest::keyClick(Popup()->windowHandle(), 'x');
        if (auto* box = qobject_cast<QLineEdit*>(m_dlg.focusWidget())) {
            EXPECT_TRUE(box->text().endsWith(u'x')) << box->text().toStdString();
        }
        EXPECT_EQ(Text(IDC_FIRST_FILE), PathOf("R/Day1/IMG_000"));
    }
}

// A window still busy with the last keys meets the click late: the window system has sent
// both halves of it to the list, which had the pointer then.
TEST_F(PathCompletionTest, AClickTheWindowMeetsLateStillPressesTheButton) {
    ASSERT_TRUE(Type(PathOf("R/Day1/IMG_000")));
    ASSERT_TRUE(WaitForPopup(true));
    QWidget* button = Item(IDOK);
    const QPoint aim = m_dlg.mapToGlobal(button->mapTo(&m_dlg, button->rect().center()));
    QWindow* list = Popup()->windowHandle();
    shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
    QTest::mousePress(list, Qt::LeftButton, {}, list->mapFromGlobal(aim));
    EXPECT_FALSE(Popup()->isVisible());
    QTest::mouseRelease(list, Qt::LeftButton, {}, list->mapFromGlobal(aim));
    EXPECT_EQ(AnsweredTexts(),
              std::vector<QString>{QStringLiteral("Please specify the output folder")});
    EXPECT_FALSE(static_cast<QPushButton*>(button)->isDown());
}

TEST_F(PathCompletionTest, OnceTheListHasClosedOnAWholePathTheBoxBelowTakesTheClick) {
    ASSERT_TRUE(Type(PathOf("R/Day1/IMG_0002.JPG")));
    ASSERT_TRUE(WaitForPopup(false));
    QWidget* lastFile = Item(IDC_LAST_FILE);
    QTest::mouseClick(m_dlg.windowHandle(), Qt::LeftButton, {},
                      lastFile->mapTo(&m_dlg, lastFile->rect().center()));
    EXPECT_EQ(FocusedControl(), lastFile);
}

} // namespace
