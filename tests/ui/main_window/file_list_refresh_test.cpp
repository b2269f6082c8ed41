// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_ids.h"
#include "tests/fixtures/settled_folders.h"
#include "tests/ui/main_window/job_window.h"
#include "tests/ui/support/native_text.h"
#include "ui/main_window/file_list_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

namespace {

using job_window::WindowTest;

using FileListRefreshTest = WindowTest;

// Waits until the source root and its folders are old enough for the window to reuse what one
// keystroke read for the next.
void Settle(const fixtures::TempTree& tree) {
    fixtures::WaitUntilSettled(
        {tree.U16("R"), tree.U16("R/Day1"), tree.U16("R/Day2"), tree.U16("R/Day3")});
}

std::vector<QString> Strings(std::initializer_list<const char*> texts) {
    std::vector<QString> strings;
    for (const char* text : texts)
        strings.push_back(ui_support::NativeText(text));
    return strings;
}

TEST_F(FileListRefreshTest, TypingTheFirstFileListsTheRunAndNamesItsLastFile) {
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    QTest::keyClicks(Edit(IDC_FIRST_FILE), PathOf("R/Day1/IMG_0002.JPG"));
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0006.JPG"));
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(Output(row).isEmpty()) << row;
        EXPECT_EQ(Image(row), -1) << row;
    }

    SetText(IDC_LAST_FILE, PathOf("R/Day2/IMG_0004.JPG"));
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG"}));

    const QString elsewhere = PathOf("Other/Day2/IMG_0004.JPG");
    SetText(IDC_LAST_FILE, elsewhere);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(IDC_LAST_FILE), elsewhere);

    // A new first file starts the run over, to the end.
    SetText(IDC_FIRST_FILE, PathOf("R/Day2/IMG_0004.JPG"));
    EXPECT_EQ(Rows(), Strings({"Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0006.JPG"));
}

TEST_F(FileListRefreshTest, MaskBoxDecidesWhatIsListed) {
    m_tree.AddFile("R/Day2/notes.txt", 10);
    SetText(IDC_FIRST_FILE, PathOf("R/Day1/IMG_0002.JPG"));
    // The mask was empty: every file of the searched folders, once each.
    EXPECT_EQ(Text(IDC_FILE_MASK), QStringLiteral("*.*"));
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG", "Day2/notes.txt", "Day3/IMG_0006.JPG"}));

    SetText(IDC_FILE_MASK, QStringLiteral(","));
    SetText(IDC_LAST_FILE, QString());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(IDC_FILE_MASK), QStringLiteral(","));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R"));
}

TEST_F(FileListRefreshTest, AnEditEmptiesTheStatusLine) {
    auto* status = static_cast<QLabel*>(Item(IDC_STATUS));
    for (int nID : {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_FILE_MASK}) {
        status->setText(QStringLiteral("5 files copied, 0 skipped"));
        QTest::keyClicks(Edit(nID), QStringLiteral("x"));
        EXPECT_TRUE(Status().isEmpty()) << nID;
    }
}

// However the refreshes nest, the rows left are those of one refresh of the final texts, and
// the chain of refreshes ends.
TEST_F(FileListRefreshTest, NestedRefreshesLeaveTheRowsOfTheFinalTexts) {
    struct Step {
        const char* what;
        int nID;
        QString text;
        std::vector<QString> rows;
    };
    // "*.jpg,*.*" lists every picture twice; a run that names its last file stops at the
    // first of the two. A last file before the first stops nothing.
    const std::vector<Step> steps = {
        {"first file while the mask is empty", IDC_FIRST_FILE, PathOf("R/Day1/IMG_0002.JPG"),
         Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                  "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"})},
        {"doubling mask", IDC_FILE_MASK, QStringLiteral("*.jpg,*.*"),
         Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
                  "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                  "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"})},
        {"last file emptied with a doubling mask", IDC_LAST_FILE, QString(),
         Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG",
                  "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                  "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"})},
        {"first file with a doubling mask", IDC_FIRST_FILE, PathOf("R/Day1/IMG_0003.JPG"),
         Strings({"Day1/IMG_0003.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                  "Day2/IMG_0004.JPG", "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"})},
        {"mask emptied", IDC_FILE_MASK, QString(),
         Strings({"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                  "Day3/IMG_0006.JPG"})},
        {"last file before the first", IDC_LAST_FILE, PathOf("R/Day1/IMG_0001.JPG"),
         Strings({"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                  "Day3/IMG_0006.JPG"})},
        {"first file without a folder", IDC_FIRST_FILE, QStringLiteral("IMG_0002.JPG"), {}},
        {"first file emptied", IDC_FIRST_FILE, QString(), {}},
    };
    for (const Step& step : steps) {
        SetText(step.nID, step.text);
        EXPECT_EQ(Rows(), step.rows) << step.what;
    }
    // No range named no last file.
    EXPECT_TRUE(Text(IDC_LAST_FILE).isEmpty());
}

// Every keystroke over a run already listed empties the last-file box, lists the run to its
// end, names its last file and lists the named run: the rows left are those of the final texts.
TEST_F(FileListRefreshTest, KeystrokesOverAListedRunLeaveTheRowsOfTheFinalTexts) {
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    SetText(IDC_FIRST_FILE, PathOf("R/Day1/IMG_0002.JPG"));
    SetText(IDC_LAST_FILE, PathOf("R/Day2/IMG_0004.JPG"));
    ASSERT_EQ(Rows().size(), 4u);

    Edit(IDC_FIRST_FILE)->setFocus();
    Edit(IDC_FIRST_FILE)->end(false);
    QTest::keyClick(Edit(IDC_FIRST_FILE), Qt::Key_Backspace);
    // ".../IMG_0002.JP" names no file: the run starts where it would sort.
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0006.JPG"));

    // Day1 holds nothing from IMG_0003.JP on but IMG_0003.JPG.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Edit(IDC_FIRST_FILE), Qt::Key_Backspace);
    QTest::keyClicks(Edit(IDC_FIRST_FILE), QStringLiteral("3.JP"));
    EXPECT_EQ(Text(IDC_FIRST_FILE), PathOf("R/Day1/IMG_0003.JP"));
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV", "Day2/IMG_0004.JPG",
                               "Day3/IMG_0006.JPG"}));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0006.JPG"));
}

// Each change of a box lists the folders as they stand then: what one keystroke read serves
// the next only while the folders show no change since.
TEST_F(FileListRefreshTest, FoldersChangedBetweenTwoKeystrokesAreReadAfresh) {
    Settle(m_tree);
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    QTest::keyClicks(Edit(IDC_FIRST_FILE), PathOf("R/Day1/IMG_0002.JPG"));
    ASSERT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0006.JPG"));

    m_tree.AddFile("R/Day2/IMG_0007.JPG", 100);
    std::filesystem::remove(m_tree.Path("R/Day3/IMG_0006.JPG"));
    // The first file and the mask stay as they were; the last file now names no file.
    QTest::keyClick(Edit(IDC_LAST_FILE), Qt::Key_Backspace);
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG", "Day2/IMG_0007.JPG"}));

    m_tree.AddFile("R/Day3/IMG_0008.JPG", 100);
    QTest::keyClick(Edit(IDC_FIRST_FILE), Qt::Key_Backspace);
    EXPECT_EQ(Rows(), Strings({"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                               "Day2/IMG_0004.JPG", "Day2/IMG_0007.JPG", "Day3/IMG_0008.JPG"}));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day3/IMG_0008.JPG"));
}

// A keystroke that leaves the run as it was keeps the rows, but not the results a job wrote
// into them.
TEST_F(FileListRefreshTest, AnEditThatKeepsTheRunClearsTheResults) {
    Settle(m_tree);
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    SetText(IDC_FIRST_FILE, PathOf("R/Day2/IMG_0004"));
    ASSERT_EQ(Rows(), Strings({"Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    m_dlg.m_pListModel->SetOutputText(0, u"2013/2013-05-05");
    m_dlg.m_pListModel->SetItemImage(0, 0);
    m_dlg.m_pListModel->SetOutputText(1, u"2014/2014-01-17");
    m_dlg.m_pListModel->SetItemImage(1, 1);

    Edit(IDC_FIRST_FILE)->setFocus();
    Edit(IDC_FIRST_FILE)->end(false);
    QTest::keyClick(Edit(IDC_FIRST_FILE), Qt::Key_Period);
    EXPECT_EQ(Rows(), Strings({"Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(Output(row).isEmpty()) << row;
        EXPECT_EQ(Image(row), -1) << row;
    }
}

// Rows the window did not fill itself are replaced, however its last run compares with them.
TEST_F(FileListRefreshTest, RowsFilledElsewhereAreReplaced) {
    Settle(m_tree);
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    SetText(IDC_FIRST_FILE, PathOf("R/Day2/IMG_0004"));
    m_dlg.m_pListModel->SetRows(std::vector<std::u16string>{u"Day9/OTHER.JPG"});
    Edit(IDC_FIRST_FILE)->end(false);
    QTest::keyClick(Edit(IDC_FIRST_FILE), Qt::Key_Period);
    EXPECT_EQ(Rows(), Strings({"Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"}));
}

} // namespace
