#include "ui/main_window/file_list_model.h"

#include "ui/main_window/row_image_list.h"
#include "ui/resize/qt_text.h"

#include <utility>

CFileListModel::CFileListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CFileListModel::SetImageList(const RowImageList* pImageList) {
    m_pImageList = pImageList;
    if (!m_rows.empty())
        emit dataChanged(index(0, COLUMN_FILE), index(GetItemCount() - 1, COLUMN_FILE),
                         {Qt::DecorationRole});
}

void CFileListModel::SetRows(std::vector<std::u16string> entries) {
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(entries.size());
    for (std::u16string& entry : entries)
        m_rows.push_back({std::move(entry), std::u16string(), IMAGE_NONE});
    endResetModel();
}

std::u16string CFileListModel::GetItemText(int nRow, int nColumn) const {
    if (!IsRow(nRow))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(nRow)];
    switch (nColumn) {
    case COLUMN_FILE:
        return row.file;
    case COLUMN_OUTPUT:
        return row.output;
    default:
        return {};
    }
}

void CFileListModel::SetOutputText(int nRow, const std::u16string& text) {
    if (!IsRow(nRow))
        return;
    m_rows[static_cast<std::size_t>(nRow)].output = text;
    const QModelIndex cell = index(nRow, COLUMN_OUTPUT);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ToolTipRole});
}

void CFileListModel::SetItemImage(int nRow, int nImage) {
    if (!IsRow(nRow))
        return;
    m_rows[static_cast<std::size_t>(nRow)].nImage = nImage;
    const QModelIndex cell = index(nRow, COLUMN_FILE);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
}

void CFileListModel::ClearResults() {
    if (m_rows.empty())
        return;
    for (Row& row : m_rows) {
        row.output.clear();
        row.nImage = IMAGE_NONE;
    }
    emit dataChanged(index(0, COLUMN_FILE), index(GetItemCount() - 1, COLUMN_OUTPUT));
}

int CFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetItemCount();
}

int CFileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant CFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    const std::u16string& text = index.column() == COLUMN_FILE ? row.file : row.output;
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(text);
    case Qt::ToolTipRole:
        return text.empty() ? QVariant() : QVariant(ToQString(text));
    case Qt::DecorationRole:
        if (index.column() == COLUMN_FILE && m_pImageList && row.nImage != IMAGE_NONE)
            return m_pImageList->GetImage(row.nImage);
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
        return QStringLiteral("File");
    case COLUMN_OUTPUT:
        return QStringLiteral("Output");
    default:
        return {};
    }
}
