// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a job from the window, showing its reports and outcome, stopping it, and opening
// a listed file.

#include "engine/copy_thread.h"
#include "engine/job_summary.h"
#include "engine/report_text.h"
#include "engine/start_checks.h"
#include "platform/path_text.h"
#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/resize/edit_browse.h"
#include "ui/resize/qt_text.h"
#include "ui/resize/sorted_combo_box.h"
#include "ui/shell/message_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int IMAGE_TICK = 0;
constexpr int IMAGE_CROSS = 1;

// The parent of the folder that holds the first file: every entry is relative to it.
std::u16string SourceRootOf(const QString& firstFile) {
    return platform::StripFinalComponent(platform::StripFinalComponent(firstFile.toStdU16String()));
}

void ShowWarning(QWidget* parent, const QString& text) {
    shell::MessageBox::Show(parent, text, QMessageBox::Ok, QMessageBox::Warning);
}

bool AskYesNo(QWidget* parent, const QString& text, QPointer<QMessageBox>* pShownBox = nullptr) {
    return shell::MessageBox::Show(parent, text, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Information, pShownBox) == QMessageBox::Yes;
}

} // namespace

void CVellumtideDlg::ConnectFileListActivation() {
    connect(m_listFiles, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDblclkFileList(index.row()); });
}

void CVellumtideDlg::OnOK() {
    // One job at a time, also for an accept() that does not come from the disabled button.
    if (m_bRunning)
        return;

    const QString firstFile = m_editFirstFile->text();
    const QString outputFolder = m_editOutputFolder->text();
    std::u16string datePattern;
    if (const std::optional<StartCheckFailure> failure =
            CheckStartInputs(firstFile.toStdU16String(), outputFolder.toStdU16String(),
                             m_comboRule->currentText().toStdU16String(), datePattern)) {
        ShowWarning(this, ToQString(failure->strMessage));
        switch (failure->input) {
        case StartInput::FirstFile:
            m_editFirstFile->setFocus();
            break;
        case StartInput::OutputFolder:
            m_editOutputFolder->setFocus();
            break;
        case StartInput::CatalogueRule:
            m_comboRule->setFocus();
            break;
        }
        return;
    }

    CCopyThread* pThread = CCopyThread::CreateSuspended();
    if (pThread == nullptr)
        return;

    const int nRowCount = m_pListModel->GetItemCount();
    std::vector<std::u16string> entries;
    entries.reserve(static_cast<std::size_t>(nRowCount));
    for (int i = 0; i < nRowCount; ++i)
        entries.push_back(m_pListModel->GetItemText(i, COLUMN_FILE));
    m_pListModel->ClearResults();

    const bool bOverwrite = IsDlgButtonChecked(IDC_OVERWRITE);
    const bool bCopy = IsDlgButtonChecked(IDC_COPY_FILES);
    const bool bDateTaken = IsDlgButtonChecked(IDC_DATE_TAKEN);
    const bool bKeepBoth = IsDlgButtonChecked(IDC_KEEP_BOTH);
    pThread->SetJob(SourceRootOf(firstFile), outputFolder.toStdU16String(), datePattern, entries,
                    bCopy, bOverwrite, bDateTaken, bKeepBoth);
    pThread->m_hStopEvent = m_pStopEvent.get();
    pThread->m_pReportWnd = &m_reportTarget;

    // The whole row count: a run may hold far more than 65,535 files. A range of 0 to 0
    // would show a busy bar rather than an empty one.
    m_progress->setRange(0, std::max(nRowCount, 1));
    m_pFocusBeforeJob = focusWidget();
    GetDlgItem(IDOK)->setEnabled(false);
    m_pFocusDuringJob = focusWidget();
    m_bRunning = true;
    m_nDoneCount = 0;
    m_nAlreadyThereCount = 0;
    m_pStopEvent->Reset();
    m_copyingFileFormat = QCoreApplication::translate("MainWindow", "Copying file: %1");
    m_repaintPacer.Start();
    m_reportTarget.StartJob();
    pThread->ResumeThread();
}

void CVellumtideDlg::OnCopyReport(int nKind, const CopyReport* pReport) {
    const int nIndex = pReport->nIndex;
    const std::u16string_view text = ReportText(*pReport);
    switch (nKind) {
    case REPORT_START:
        m_progress->setValue(m_progress->value() + 1);
        m_repaintPacer.SetTextAtNextFrame(m_staticStatus, m_copyingFileFormat, text);
        if (nIndex >= 0 && nIndex < m_pListModel->GetItemCount())
            m_repaintPacer.SelectRowAtNextFrame(m_listFiles, nIndex);
        break;
    case REPORT_PROGRESS:
        m_repaintPacer.SetTextAtNextFrame(m_staticStatus, m_copyingFileFormat, text);
        break;
    case REPORT_DONE:
        m_pListModel->SetOutputText(nIndex, std::u16string(text));
        m_pListModel->SetItemImage(nIndex, IMAGE_TICK);
        ++m_nDoneCount;
        break;
    case REPORT_ALREADY_THERE:
        m_pListModel->SetOutputText(nIndex, std::u16string(text));
        m_pListModel->SetItemImage(nIndex, IMAGE_TICK);
        ++m_nAlreadyThereCount;
        break;
    case REPORT_FAILED:
        m_pListModel->SetOutputText(nIndex, std::u16string(text));
        m_pListModel->SetItemImage(nIndex, IMAGE_CROSS);
        break;
    default:
        break;
    }
}

void CVellumtideDlg::OnCopyFinished(int nStopped, int nFailureCount) {
    // A stop question still open has nothing left to stop: it goes before the outcome shows.
    if (m_pStopQuestion)
        m_pStopQuestion->done(QMessageBox::No);
    m_repaintPacer.Stop();
    GetDlgItem(IDOK)->setEnabled(true);
    // Disabling the button moved the focus on from it; unless the person has moved it since,
    // it goes back.
    if (m_pFocusBeforeJob && focusWidget() == m_pFocusDuringJob)
        m_pFocusBeforeJob->setFocus(Qt::OtherFocusReason);
    m_progress->setValue(0);
    m_staticStatus->clear();
    m_bRunning = false;
    if (m_pListModel->GetItemCount() > 0) {
        m_staticStatus->setText(
            ToQString(JobSummaryText(m_nDoneCount, IsDlgButtonChecked(IDC_COPY_FILES),
                                     nFailureCount + m_nAlreadyThereCount)));
    }

    if (nFailureCount > 0 && nStopped != 0) {
        ShowWarning(this, QCoreApplication::translate(
                              "MainWindow", "There were some errors.\nPlease refer to the list.\n\n"
                                            "Note. The process has been interrupted before it "
                                            "finished"));
    } else if (nFailureCount > 0) {
        ShowWarning(this, QCoreApplication::translate(
                              "MainWindow", "There were some errors.\nPlease refer to the list"));
    } else if (nStopped != 0) {
        ShowWarning(this, QCoreApplication::translate(
                              "MainWindow", "The process has been interrupted before it finished"));
    } else if (AskYesNo(this, QCoreApplication::translate("MainWindow",
                                                          "Copy process finished successfully\n"
                                                          "Do you wish to close the program?"))) {
        CResizeDlg::OnOK();
    }
}

// While a job runs, closing only asks to stop it; the worker's finish then tells the outcome.
void CVellumtideDlg::OnCancel() {
    if (!m_bRunning) {
        CResizeDlg::OnCancel();
        return;
    }
    const bool bStop =
        AskYesNo(this,
                 QCoreApplication::translate("MainWindow", "The copy process is still running\n"
                                                           "Do you wish to terminate it?"),
                 &m_pStopQuestion);
    if (bStop && m_bRunning)
        m_pStopEvent->Set();
}

// The path follows the first-file box as it reads now, so after a move it names the old place.
void CVellumtideDlg::OnDblclkFileList(int nItem) {
    if (nItem < 0 || nItem >= m_pListModel->GetItemCount())
        return;
    const std::u16string path = platform::JoinPath(SourceRootOf(m_editFirstFile->text()),
                                                   m_pListModel->GetItemText(nItem, COLUMN_FILE));
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(path)));
}
