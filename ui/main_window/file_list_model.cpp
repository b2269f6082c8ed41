// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/file_list_model.h"

#include "ui/main_window/row_image_list.h"
#include "ui/resize/qt_text.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <memory>
#include <utility>

namespace {

// Below this many rows freeing them takes less than handing them to another thread.
constexpr std::size_t kRowsWorthFreeingAside = 10000;

} // namespace

CFileListModel::CFileListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The model keeps only the pointer, and data() reads through it at each paint, so the list must
// outlive its use here. Null means no images.
void CFileListModel::SetImageList(const RowImageList* pImageList) {
    m_pImageList = pImageList;
    if (!m_files.Empty())
        emit dataChanged(index(0, COLUMN_FILE), index(GetItemCount() - 1, COLUMN_FILE),
                         {Qt::DecorationRole});
}

// A hundred thousand names take milliseconds to free one by one, and the old rows may hold the
// last of them: a pool thread lets them go while the window paints the new rows.
void CFileListModel::SetRows(FileRangeRows rows) {
    beginResetModel();
    // Shared between this call and the pool task, so the old rows are still at hand here if the
    // task is not taken.
    auto pOldFiles = std::make_shared<FileRangeRows>(std::move(m_files));
    m_files = std::move(rows);
    // Must go before endResetModel(), after which the views read again: results sized for the old
    // rows would not match the new ones.
    m_arrResults.clear();
    ++m_nRowsRevision;
    endResetModel();
    // A list of 9,999 is freed here, one of 10,000 is offered to the pool. tryStart() returns
    // false when no thread is free, and then the rows are freed here after all. The task empties
    // the rows itself, so it does not matter who drops the pointer last.
    if (pOldFiles->ListSize() < kRowsWorthFreeingAside ||
        !QThreadPool::globalInstance()->tryStart([pOldFiles] { *pOldFiles = FileRangeRows(); }))
        *pOldFiles = FileRangeRows();
}

std::u16string CFileListModel::GetItemText(int nRow, int nColumn) const {
    if (!IsRow(nRow))
        return {};
    switch (nColumn) {
    case COLUMN_FILE:
        return m_files[static_cast<std::size_t>(nRow)];
    case COLUMN_OUTPUT:
        return m_arrResults.empty() ? std::u16string()
                                    : m_arrResults[static_cast<std::size_t>(nRow)].output;
    default:
        return {};
    }
}

// The first result makes room for all rows at once, which keeps the results empty or one per row.
// The caller checks the row first; the reference holds until the results are next cleared.
CFileListModel::Result& CFileListModel::ResultOf(int nRow) {
    if (m_arrResults.empty())
        m_arrResults.resize(m_files.Size());
    return m_arrResults[static_cast<std::size_t>(nRow)];
}

void CFileListModel::SetOutputText(int nRow, const std::u16string& text) {
    if (!IsRow(nRow))
        return;
    ResultOf(nRow).output = text;
    const QModelIndex cell = index(nRow, COLUMN_OUTPUT);
    // The tooltip shows the same text, so both roles have changed.
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ToolTipRole});
}

void CFileListModel::SetItemImage(int nRow, int nImage) {
    if (!IsRow(nRow))
        return;
    ResultOf(nRow).nImage = nImage;
    const QModelIndex cell = index(nRow, COLUMN_FILE);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
}

void CFileListModel::ClearResults() {
    // Results exist only where there are rows, so past this check the last row's index below is
    // valid.
    if (m_arrResults.empty())
        return;
    m_arrResults.clear();
    emit dataChanged(index(0, COLUMN_FILE), index(GetItemCount() - 1, COLUMN_OUTPUT));
}

int CFileListModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : GetItemCount();
}

int CFileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant CFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const auto nRow = static_cast<std::size_t>(index.row());
    static const Result kNoResult;
    // Reading a row makes no room for results, as ResultOf would.
    const Result& result = m_arrResults.empty() ? kNoResult : m_arrResults[nRow];
    const std::u16string& text = index.column() == COLUMN_FILE ? m_files[nRow] : result.output;
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(text);
    case Qt::ToolTipRole:
        return text.empty() ? QVariant() : QVariant(ToQString(text));
    case Qt::DecorationRole:
        if (index.column() == COLUMN_FILE && m_pImageList && result.nImage != IMAGE_NONE)
            return m_pImageList->GetImage(result.nImage);
        return {};
    default:
        return {};
    }
}

QVariant CFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case COLUMN_FILE:
        // Translated at each call, so the header follows the language installed at the time.
        return QCoreApplication::translate("MainWindow", "File");
    case COLUMN_OUTPUT:
        return QCoreApplication::translate("MainWindow", "Output");
    default:
        return {};
    }
}
