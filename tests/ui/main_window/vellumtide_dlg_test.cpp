// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken.h"
#include "res/resource_ids.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/ui/support/native_text.h"
#include "tests/ui/support/window_controls.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/resize/edit_browse.h"
#include "ui/shell/file_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Shows a fresh dialog for each test and compares its layout before and after a change. A test
// takes Geometries(), calls ResizeBy(), and passes the earlier snapshot to Changes(), which gives
// the movement of each direct child. The unused list width is noted once the window has been
// exposed and its pending events handled, so later checks compare against a settled layout. The
// dialog belongs to the fixture, so the widget pointers that serve as map keys hold for the whole
// test as long as the child itself lives.
class VellumtideDlgTest : public testing::Test, protected ui_support::WindowControls {
protected:
    void SetUp() override {
        m_dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
        QCoreApplication::processEvents();
        m_nUnusedAtOpening = UnusedListWidth();
    }

    const CResizeDlg& Window() const override { return m_dlg; }
    QTableView* List() const { return static_cast<QTableView*>(Item(IDC_FILE_LIST)); }
    int OutputWidth() const { return List()->horizontalHeader()->sectionSize(COLUMN_OUTPUT); }
    // The list's width that neither column nor the scroll bar takes.
    int UnusedListWidth() const {
        // The columns' total length and the scroll bar's extent are taken off the list's width:
        // 400 wide with a 16 wide bar and columns of 380 gives 4. Tests compare the result with
        // its value at opening rather than with zero, because the list's frame takes some room
        // too.
        const int scrollBar =
            List()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List());
        return List()->width() - scrollBar - List()->horizontalHeader()->length();
    }

    std::map<QWidget*, QRect> Geometries() const {
        std::map<QWidget*, QRect> geometries;
        // Direct children share the dialog's coordinates, so their rectangles can be compared.
        // Deeper widgets, such as the list's viewport, are left out.
        for (QWidget* child : m_dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            geometries[child] = child->geometry();
        return geometries;
    }

    // The deltas add to the current size, so two calls with 57 widen the window by 114. A size the
    // window never reaches is reported after five seconds, but the test goes on.
    void ResizeBy(int dx, int dy) {
        const QSize target = m_dlg.size() + QSize(dx, dy);
        m_dlg.resize(target);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.size() == target; }, 5000));
    }

    // The change of every control's rectangle, as (dx of left, dy of top, dw, dh).
    std::map<QWidget*, QRect> Changes(const std::map<QWidget*, QRect>& before) const {
        std::map<QWidget*, QRect> changes;
        for (const auto& [widget, rect] : before) {
            const QRect now = widget->geometry();
            // The QRect only carries four differences and is no area on screen. A button pushed
            // right by 57 gives (57, 0, 0, 0), a box stretched by 57 gives (0, 0, 57, 0).
            changes[widget] = QRect(now.x() - rect.x(), now.y() - rect.y(),
                                    now.width() - rect.width(), now.height() - rect.height());
        }
        return changes;
    }

    CVellumtideDlg m_dlg;
    int m_nUnusedAtOpening = 0;
};

// The test does not run the event loop itself between show() and the checks, so it reads what
// construction and showing have set up.
TEST(VellumtideDlgOpeningTest, OpensEmptyBeforeTheFirstTick) {
    CVellumtideDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Vellumtide"));
    for (int nID : {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_FILE_MASK, IDC_OUTPUT_FOLDER})
        EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(nID))->text().isEmpty()) << nID;
    EXPECT_TRUE(
        static_cast<QComboBox*>(dlg.GetDlgItem(IDC_CATALOGUE_RULE))->currentText().isEmpty());
    for (int nID : {IDC_COPY_FILES, IDC_MOVE_FILES, IDC_OVERWRITE, IDC_DATE_TAKEN, IDC_KEEP_BOTH})
        EXPECT_FALSE(static_cast<QAbstractButton*>(dlg.GetDlgItem(nID))->isChecked()) << nID;
    EXPECT_TRUE(static_cast<QLabel*>(dlg.GetDlgItem(IDC_STATUS))->text().isEmpty());
    auto* list = static_cast<QTableView*>(dlg.GetDlgItem(IDC_FILE_LIST));
    ASSERT_NE(list->model(), nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Output"));
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_FIRST_FILE));
    EXPECT_TRUE(static_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->isDefault());
    EXPECT_FALSE(dlg.windowIcon().isNull());
}

// What a person reads in the list: an entry of a camera's card whole, before a job and with
// the tick after it, in the default font and in a larger one.
TEST(VellumtideDlgColumnsTest, TheFileColumnShowsACameraEntryWhole) {
    struct Case {
        const char16_t* entry;
        int nImage;
    };
    const std::vector<Case> cases = {
        {u"100CANON/IMG_0001.JPG", -1},
        {u"100CANON/IMG_0001.JPG", 0},
        {u"101MSDCF/DSC09999.JPG", -1},
    };
    int nDefaultWidth = 0;
    // 0 stands for the default font, since a point size must be above zero. It has to come first:
    // its column width is what the larger font's width is compared with.
    for (const int nPointSize : {0, 14}) {
        SCOPED_TRACE(nPointSize);
        CVellumtideDlg dlg;
        if (nPointSize != 0) {
            // The font is changed before show(), so the opening layout is already made with it.
            QFont larger = dlg.font();
            larger.setPointSize(nPointSize);
            dlg.setFont(larger);
        }
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* list = static_cast<QTableView*>(dlg.GetDlgItem(IDC_FILE_LIST));
        auto* model = static_cast<CFileListModel*>(list->model());
        // Read while the list still has no rows, so the width has to suit entries that are not
        // known yet.
        const int nFileWidth = list->horizontalHeader()->sectionSize(COLUMN_FILE);
        for (const Case& row : cases) {
            const QString entry = QString::fromUtf16(row.entry);
            SCOPED_TRACE(entry.toStdString());
            // One row at a time, so that row 0 below is this case's entry and the column's size
            // hint is measured from it alone.
            model->SetRows(std::vector<std::u16string>{std::u16string(row.entry)});
            model->SetItemImage(0, row.nImage);
            // The text must be strictly narrower than the column, as the cell's margins need room
            // as well. The size hint checked next takes in margins and picture; it is called
            // through the base class because QTableView makes it protected.
            EXPECT_LT(QFontMetrics(list->font()).horizontalAdvance(entry), nFileWidth);
            // What the list itself needs to draw the row without cutting it short.
            EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(COLUMN_FILE),
                      nFileWidth);
        }
        if (nPointSize == 0)
            nDefaultWidth = nFileWidth;
        else
            EXPECT_GT(nFileWidth, nDefaultWidth);
    }
}

TEST_F(VellumtideDlgTest, WideningStretchesTheBoxesAndMovesTheButtons) {
    const auto before = Geometries();
    constexpr int N = 57;
    ResizeBy(N, 0);
    const auto changes = Changes(before);
    for (int nID : {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_FILE_MASK, IDC_OUTPUT_FOLDER,
                    IDC_CATALOGUE_RULE, IDC_OPERATION, IDC_PROGRESS, IDC_STATUS, IDC_FILE_LIST})
        EXPECT_EQ(changes.at(Item(nID)), QRect(0, 0, N, 0)) << nID;
    for (int nID : {IDOK, IDCANCEL, IDC_SIZE_GRIP})
        EXPECT_EQ(changes.at(Item(nID)), QRect(N, 0, 0, 0)) << nID;
    // A default QRect has its corner at 0, 0 and no width or height, so it equals (0, 0, 0, 0):
    // neither moved nor resized.
    for (int nID : {IDC_COPY_FILES, IDC_MOVE_FILES, IDC_OVERWRITE, IDC_DATE_TAKEN, IDC_KEEP_BOTH})
        EXPECT_EQ(changes.at(Item(nID)), QRect()) << nID;
    // This search goes through all levels, while the snapshot holds direct children only. A label
    // nested deeper would make at() throw. The status line is skipped because it stretches with
    // the boxes, as checked above.
    for (QLabel* label : m_dlg.findChildren<QLabel*>()) {
        if (label != Item(IDC_STATUS)) {
            EXPECT_EQ(changes.at(label), QRect()) << label->text().toStdString();
        }
    }
    // The second widening starts from a known column width, so the Output column must take exactly
    // the 57 added. The unchanged unused width shows the same for the first step, without the
    // opening width of the column being noted.
    const int widened = OutputWidth();
    EXPECT_EQ(UnusedListWidth(), m_nUnusedAtOpening);
    ResizeBy(N, 0);
    EXPECT_EQ(OutputWidth(), widened + N);
    EXPECT_EQ(UnusedListWidth(), m_nUnusedAtOpening);
}

TEST_F(VellumtideDlgTest, MakingItTallerGrowsOnlyTheList) {
    const auto before = Geometries();
    constexpr int N = 43;
    ResizeBy(0, N);
    const auto changes = Changes(before);
    // Goes over all direct children rather than a list of IDs, so a control added later must stay
    // put or be given a branch here. With 43 more in height the list changes by (0, 0, 0, 43) and
    // the buttons and grip by (0, 43, 0, 0).
    for (const auto& [widget, change] : changes) {
        if (widget == List()) {
            EXPECT_EQ(change, QRect(0, 0, 0, N));
        } else if (widget == Item(IDOK) || widget == Item(IDCANCEL) ||
                   widget == Item(IDC_SIZE_GRIP)) {
            EXPECT_EQ(change, QRect(0, N, 0, 0));
        } else {
            EXPECT_EQ(change, QRect()) << widget->metaObject()->className();
        }
    }
}

// Every build reads clips' dates, so the box is always there to tick; it tells which kinds
// this build reads.
TEST_F(VellumtideDlgTest, TheDateTakenBoxTellsWhatItDoesAndWhichKindsItReads) {
    QWidget* box = Item(IDC_DATE_TAKEN);
    // The ampersand marks the letter after it as the keyboard shortcut and is part of the text Qt
    // returns.
    EXPECT_EQ(static_cast<QAbstractButton*>(box)->text(), QStringLiteral("Use date &taken"));
    EXPECT_TRUE(box->isEnabled());
    // The last line comes from the same function that names the kinds for this build, so the test
    // holds for builds that read different ones.
    EXPECT_EQ(box->toolTip(),
              QStringLiteral("The date each photo or clip was taken, from its own metadata; "
                             "a file without one keeps its file time.\n") +
                  QString::fromStdU16String(std::u16string(DateTakenKinds())));
}

TEST_F(VellumtideDlgTest, CannotShrinkBelowItsOpeningSize) {
    const QSize opening = m_dlg.size();
    EXPECT_EQ(m_dlg.minimumSize(), opening);
    // Qt holds a requested size to the minimum within resize() itself, so the size can be checked
    // at once, without waiting.
    m_dlg.resize(opening - QSize(40, 40));
    EXPECT_EQ(m_dlg.size(), opening);
}

TEST_F(VellumtideDlgTest, WindowMenuEndsWithTheAboutEntry) {
    // Each command carries its ID as the action's data. The order is checked by position, and the
    // About test relies on that entry being last.
    const QList<QAction*> actions = m_dlg.GetSystemMenu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->data().toUInt(), SC_MINIMIZE);
    EXPECT_EQ(actions[1]->data().toUInt(), SC_CLOSE);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("&About Vellumtide..."));
    EXPECT_EQ(actions[3]->data().toUInt(), IDM_ABOUTBOX);
}

TEST_F(VellumtideDlgTest, AboutEntryOpensAFreshBoxEachTime) {
    QAction* about = m_dlg.GetSystemMenu()->actions().last();
    const auto before = Geometries();
    for (int round = 0; round < 2; ++round) {
        QString title;
        bool bGripShown = false;
        // Must be queued before trigger(), which does not return while the modal box is open; the
        // box's own event loop then runs this. The captured locals outlive the call for the same
        // reason.
        QTimer::singleShot(0, &m_dlg, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            auto* grip = box->findChild<QSizeGrip*>();
            // Read before reject(), since closing the box hides the grip with it.
            bGripShown = grip && grip->isVisible();
            static_cast<QDialog*>(box)->reject();
        });
        about->trigger();
        EXPECT_EQ(title, QStringLiteral("About Vellumtide")) << round;
        EXPECT_TRUE(bGripShown) << round;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(m_dlg.isVisible());
    // Every control where it was, and no box left behind among the window's children.
    EXPECT_EQ(Geometries(), before);
}

TEST_F(VellumtideDlgTest, PathCompletionOnlyOnThePathBoxes) {
    for (int nID : {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_OUTPUT_FOLDER}) {
        QCompleter* completer = static_cast<QLineEdit*>(Item(nID))->completer();
        ASSERT_NE(completer, nullptr) << nID;
        // The cast gives null for any other kind of model, so this checks that the completer
        // offers files and folders.
        EXPECT_NE(qobject_cast<QFileSystemModel*>(completer->model()), nullptr) << nID;
    }
    EXPECT_EQ(static_cast<QLineEdit*>(Item(IDC_FILE_MASK))->completer(), nullptr);
    EXPECT_EQ(static_cast<QComboBox*>(Item(IDC_CATALOGUE_RULE))->completer(), nullptr);

    fixtures::TempTree tree;
    tree.AddFile("day1/IMG_0001.jpg");
    auto* firstFile = static_cast<QLineEdit*>(Item(IDC_FIRST_FILE));
    const QString typed =
        QString::fromStdString((tree.Root() / "day1").string()) + QStringLiteral("/IMG");
    firstFile->setText(typed);
    QCompleter* completer = firstFile->completer();
    // QFileSystemModel reads a folder on a thread of its own, so the first lookup may find
    // nothing. Setting the prefix again on each poll repeats the lookup until the folder's entries
    // have come in.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            completer->setCompletionPrefix(typed);
            return completer->currentCompletion().endsWith(u"IMG_0001.jpg");
        },
        10000));
}

TEST_F(VellumtideDlgTest, BrowsePutsTheChosenPathIntoTheBox) {
    auto* firstFile = static_cast<CEditBrowse*>(Item(IDC_FIRST_FILE));
    auto* output = static_cast<CEditBrowse*>(Item(IDC_OUTPUT_FOLDER));
    EXPECT_EQ(firstFile->GetMode(), CEditBrowse::Mode::File);
    EXPECT_EQ(output->GetMode(), CEditBrowse::Mode::Folder);

    // Counts changes of the text: filling the box in one step gives 1, while clearing it first and
    // then filling it would give 2.
    QSignalSpy changes(firstFile, &QLineEdit::textChanged);
    // Puts the focus elsewhere, so that finding it in the first box afterwards shows that browsing
    // moved it there.
    Item(IDC_FILE_MASK)->setFocus();
    // The answer is set before the action is triggered, because the chooser is asked for its
    // result during trigger().
    shell::FileDialog::SetNextFileName(QStringLiteral("/photos/day1/IMG_0001.jpg"));
    firstFile->BrowseAction()->trigger();
    EXPECT_EQ(firstFile->text(), ui_support::NativeText("/photos/day1/IMG_0001.jpg"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(m_dlg.focusWidget(), firstFile);

    // A cancelled chooser leaves the text alone.
    shell::FileDialog::SetNextFileName(QString());
    firstFile->BrowseAction()->trigger();
    EXPECT_EQ(firstFile->text(), ui_support::NativeText("/photos/day1/IMG_0001.jpg"));
    // Still the one change from the first choice, so the cancelled one did not even write the same
    // text again.
    EXPECT_EQ(changes.count(), 1);

    shell::FileDialog::SetNextFileName(QStringLiteral("/catalogue"));
    output->BrowseAction()->trigger();
    EXPECT_EQ(output->text(), ui_support::NativeText("/catalogue"));
}

TEST_F(VellumtideDlgTest, EscapeEndsTheIdleDialog) {
    // The key goes to an edit box, as when a person is typing; a line edit leaves Escape
    // unhandled, so it passes up to the dialog.
    QTest::keyClick(Item(IDC_FILE_MASK), Qt::Key_Escape);
    // The result alone would prove little: Rejected is 0, which is also what a dialog reports
    // before it has ended.
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
}

} // namespace
