// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_range_rows.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

class RowImageList;

inline constexpr int COLUMN_FILE = 0;
inline constexpr int COLUMN_OUTPUT = 1;
inline constexpr int IMAGE_NONE = -1;

// The rows of the file list: each row's "File" text (the entry), "Output" text and status
// image, addressed by row index. A cell's tooltip shows its whole text.
class CFileListModel : public QAbstractTableModel {
public:
    explicit CFileListModel(QObject* parent);

    void SetImageList(const RowImageList* pImageList);

    int GetItemCount() const { return static_cast<int>(m_files.Size()); }
    // Replaces every row: one per entry, with no Output text and no image. The names stay
    // shared with whoever else holds them.
    void SetRows(FileRangeRows rows);
    // Moves on with every SetRows, so that whoever filled the rows can tell that they are still
    // what it filled.
    int GetRowsRevision() const { return m_nRowsRevision; }
    std::u16string GetItemText(int nRow, int nColumn) const;
    void SetOutputText(int nRow, const std::u16string& text);
    void SetItemImage(int nRow, int nImage);
    // Empties every row's Output text and takes away its image.
    void ClearResults();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Texts stay in the engine's form; only the rows on screen are ever turned into QStrings.
    struct Result {
        std::u16string output;
        int nImage = IMAGE_NONE;
    };

    bool IsRow(int nRow) const { return nRow >= 0 && nRow < GetItemCount(); }
    // The row's result, which the results take room for only when a row first gets one.
    Result& ResultOf(int nRow);

    FileRangeRows m_files;
    // Empty, or one per row.
    std::vector<Result> m_arrResults;
    const RowImageList* m_pImageList = nullptr;
    int m_nRowsRevision = 0;
};
