// The live file list: the run that a job would process, refreshed on every change of the
// first-file, last-file and mask boxes.

#include "engine/file_range.h"
#include "platform/path_text.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/resize/edit_browse.h"

#include <QLabel>
#include <utility>

namespace {

std::u16string TextOf(const QLineEdit& edit) {
    return edit.text().toStdU16String();
}

} // namespace

// A line edit also reports the program's own writes, as the refresh below relies on.
void CVellumtideDlg::ConnectRangeInputs() {
    connect(m_editFirstFile, &QLineEdit::textChanged, this, [this] { OnUpdateFirstFile(); });
    connect(m_editLastFile, &QLineEdit::textChanged, this, [this] { OnUpdateRangeInput(); });
    connect(m_editFileMask, &QLineEdit::textChanged, this, [this] { OnUpdateRangeInput(); });
}

void CVellumtideDlg::OnUpdateFirstFile() {
    m_editLastFile->setText(QString());
    RebuildFileList();
}

void CVellumtideDlg::OnUpdateRangeInput() {
    RebuildFileList();
}

// Writing a box from here refreshes the list again, nested inside this refresh; whichever
// refresh ends last has read the boxes as they finally stand.
void CVellumtideDlg::RebuildFileList() {
    m_staticStatus->clear();
    m_pListModel->SetRows({});

    if (m_editFileMask->text().isEmpty())
        m_editFileMask->setText(QStringLiteral("*.*"));
    // Read after the mask's write, whose own refresh may have filled the last-file box.
    const std::u16string firstFile = TextOf(*m_editFirstFile);
    const std::u16string lastFile = TextOf(*m_editLastFile);
    const std::u16string fileMask = TextOf(*m_editFileMask);
    const bool bLastFileEmpty = lastFile.empty();

    FileRange range = BuildFileRange(firstFile, lastFile, fileMask);
    m_pListModel->SetRows(std::move(range.arrEntries));

    // With no range formed there is no run to name, and the box is left empty.
    if (bLastFileEmpty && range.bRangeFormed)
        m_editLastFile->setText(QString::fromStdU16String(
            platform::JoinPath(range.strSourceRoot, range.strLastListed)));
}
