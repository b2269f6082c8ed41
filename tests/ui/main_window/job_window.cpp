// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/main_window/job_window.h"

#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimerEvent>

namespace job_window {

// Each timer that reaches this handler is stopped on its first tick. The base handler is not
// called, so nothing it would do on a tick happens.
void TestDlg::timerEvent(QTimerEvent* event) {
    killTimer(event->timerId());
}

void WindowTest::SetUp() {
    const std::int64_t day1 = fixtures::LocalTime(2013, 5, 4);
    const std::int64_t day2 = fixtures::LocalTime(2013, 5, 5);
    const std::int64_t day3 = fixtures::LocalTime(2014, 1, 17);
    for (const char* name : {"R/Day1/IMG_0001.JPG", "R/Day1/IMG_0002.JPG", "R/Day1/IMG_0003.JPG"})
        m_tree.AddFile(name, 100, day1);
    m_tree.AddFile("R/Day2/IMG_0004.JPG", 100, day2);
    m_tree.AddFile("R/Day2/CLIP_0005.MOV", 100, day2);
    m_tree.AddFile("R/Day3/IMG_0006.JPG", 100, day3);
    m_tree.AddFile("R/OLD.JPG", 100, day1);

    // The result is dropped on purpose: boxes answered before this test must not turn up in its
    // AnsweredTexts().
    shell::MessageBox::TakeAnsweredBoxes();
    m_dlg.show();
    // If the window is not exposed in time, the test body is skipped, but TearDown() still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
}

// A disabled OK button is the sign of a running job, here and in WaitForJobEnd().
void WindowTest::TearDown() {
    // A job still running would report into a window that is gone.
    if (!Button(IDOK)->isEnabled()) {
        ADD_FAILURE() << "a job was still running";
        // Must be set before the click, which runs its handlers before it returns and may ask
        // whether to stop.
        shell::MessageBox::SetNextAnswer(QMessageBox::Yes);
        Button(IDCANCEL)->click();
        shell::MessageBox::SetNextAnswer(QMessageBox::No); // for the outcome
        EXPECT_TRUE(WaitForJobEnd());
    }
}

// The cast is unchecked, so nID must belong to a QPushButton.
QPushButton* WindowTest::Button(int nID) const {
    return static_cast<QPushButton*>(Item(nID));
}

QString WindowTest::PathOf(std::string_view relative) const {
    return QString::fromStdU16String(m_tree.U16(relative));
}

QString WindowTest::Output(int nRow) const {
    return QString::fromStdU16String(m_dlg.m_pListModel->GetItemText(nRow, COLUMN_OUTPUT));
}

// Finds the row's icon by cache key, which copies of a QIcon share, so no pixels are compared. An
// icon that matches no entry of the image list gives -2.
int WindowTest::Image(int nRow) const {
    const QVariant decoration =
        m_dlg.m_pListModel->data(m_dlg.m_pListModel->index(nRow, COLUMN_FILE), Qt::DecorationRole);
    if (!decoration.isValid())
        return -1;
    const qint64 key = decoration.value<QIcon>().cacheKey();
    for (int nImage = 0; nImage < m_dlg.m_imageList.GetImageCount(); ++nImage) {
        if (m_dlg.m_imageList.GetImage(nImage).cacheKey() == key)
            return nImage;
    }
    return -2;
}

QString WindowTest::Status() const {
    return static_cast<QLabel*>(Item(IDC_STATUS))->text();
}

// Stopping the pacer paints what it holds; started again, it paces the rest of the job.
QString WindowTest::StatusAtNextFrame() {
    m_dlg.m_repaintPacer.Stop();
    QString text = Status();
    m_dlg.m_repaintPacer.Start();
    return text;
}

// Only fills the controls; starting the job is left to the caller.
void WindowTest::PrepareJob(bool bCopy) const {
    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    SetText(IDC_FIRST_FILE, PathOf("R/Day1/IMG_0002.JPG"));
    SetText(IDC_OUTPUT_FOLDER, PathOf("out"));
    SetText(IDC_CATALOGUE_RULE, QStringLiteral("YYYY\\YYYY-MM-DD"));
    static_cast<QAbstractButton*>(Item(bCopy ? IDC_COPY_FILES : IDC_MOVE_FILES))->setChecked(true);
}

// Qt events are processed while waiting, up to 20 seconds; a timeout returns false. With OK still
// enabled it returns true at once, so start the job first.
bool WindowTest::WaitForJobEnd() const {
    return QTest::qWaitFor([this] { return Button(IDOK)->isEnabled(); }, 20000);
}

// Reading also takes the boxes, so keep the result if it is needed twice.
std::vector<QString> WindowTest::AnsweredTexts() const {
    std::vector<QString> texts;
    for (const shell::MessageBox::AnsweredBox& box : shell::MessageBox::TakeAnsweredBoxes())
        texts.push_back(box.text);
    return texts;
}

} // namespace job_window
