// SPDX-License-Identifier: GPL-3.0-or-later
// The live file list: the run that a job would process, refreshed on every change of the
// first-file, last-file and mask boxes.

#include "engine/file_range.h"
#include "engine/file_range_cache.h"
#include "platform/path_text.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/refresh_chain.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/resize/edit_browse.h"

#include <QLabel>
#include <utility>

namespace {

std::u16string TextOf(const QLineEdit& edit) {
    return edit.text().toStdU16String();
}

// The mask a refresh uses: an empty box means every file.
std::u16string MaskOf(const QLineEdit& edit) {
    return edit.text().isEmpty() ? std::u16string(u"*.*") : TextOf(edit);
}

// The refreshes of one chain look at the folders once, as they stand at its start: the one
// who starts the chain starts the change of the listing, and the rows filled at its end end it.
void StartChange(const CRefreshChain& chain, FileRangeCache& cache) {
    if (chain.OwnsChain())
        cache.StartChange();
}

} // namespace

// A line edit also reports the program's own writes, as the refresh below relies on.
void CVellumtideDlg::ConnectRangeInputs() {
    connect(m_editFirstFile, &QLineEdit::textChanged, this, [this] { OnUpdateFirstFile(); });
    connect(m_editLastFile, &QLineEdit::textChanged, this, [this] { OnUpdateRangeInput(); });
    connect(m_editFileMask, &QLineEdit::textChanged, this, [this] { OnUpdateRangeInput(); });
}

void CVellumtideDlg::OnUpdateFirstFile() {
    // Both refreshes below, the one that the emptied box sets off and the one after it, are
    // links of one chain.
    const CRefreshChain chain(this);
    StartChange(chain, m_fileRangeCache);
    m_editLastFile->setText(QString());
    RebuildFileList();
}

void CVellumtideDlg::OnUpdateRangeInput() {
    RebuildFileList();
}

// Writing a box from here refreshes the list again, nested inside this refresh. The rows are
// filled once, as the chain of nested refreshes ends, from the boxes' final texts: the rows of
// one refresh of those texts, as the last refresh of the chain would leave them. Rows that
// already show that run stay, only their results go.
void CVellumtideDlg::RebuildFileList() {
    CRefreshChain chain(this);
    StartChange(chain, m_fileRangeCache);
    m_staticStatus->clear();
    chain.FillRowsAtEnd([this] {
        const std::u16string firstFile = TextOf(*m_editFirstFile);
        const std::u16string lastFile = TextOf(*m_editLastFile);
        const std::u16string fileMask = MaskOf(*m_editFileMask);
        if (m_pListModel->GetRowsRevision() == m_nBuiltRowsRevision &&
            m_fileRangeCache.BuildsAsLastTime(firstFile, lastFile, fileMask)) {
            m_pListModel->ClearResults();
        } else {
            m_pListModel->SetRows(m_fileRangeCache.Build(firstFile, lastFile, fileMask).rows);
            m_nBuiltRowsRevision = m_pListModel->GetRowsRevision();
        }
        m_fileRangeCache.EndChange();
    });

    if (m_editFileMask->text().isEmpty())
        m_editFileMask->setText(QStringLiteral("*.*"));
    // With a last file the refresh writes nothing, and its rows are those of the chain's end.
    if (!m_editLastFile->text().isEmpty())
        return;
    // With none the run goes to the end. Without a range formed there is no run to name, and
    // the box is left empty.
    const FileRange end =
        m_fileRangeCache.FindRunEnd(TextOf(*m_editFirstFile), TextOf(*m_editFileMask));
    if (end.bRangeFormed)
        m_editLastFile->setText(
            QString::fromStdU16String(platform::JoinPath(end.strSourceRoot, end.strLastListed)));
}
