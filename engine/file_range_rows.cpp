// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range_rows.h"

#include <algorithm>
#include <utility>

// Maps rows to entries of a shared list through pieces ordered by first row, which Add extends or
// opens and operator[] searches by bisection.
FileRangeRows::FileRangeRows(Entries entries)
    : FileRangeRows(std::make_shared<const Entries>(std::move(entries))) {
    if (!m_entries->empty())
        m_pieces.push_back({0, 0});
    m_size = m_entries->size();
}

FileRangeRows::FileRangeRows(std::shared_ptr<const Entries> entries)
    : m_entries(std::move(entries)) {}

void FileRangeRows::Add(std::size_t entry) {
    // Picking 3, 4, 7 leaves {0, 3} and {2, 7}: at 7 the last piece would continue with 3 + (2 -
    // 0) = 5.
    if (m_pieces.empty() ||
        m_pieces.back().firstEntry + (m_size - m_pieces.back().firstRow) != entry)
        m_pieces.push_back({m_size, entry});
    ++m_size;
}

const std::u16string& FileRangeRows::operator[](std::size_t row) const {
    const auto after =
        std::upper_bound(m_pieces.begin(), m_pieces.end(), row,
                         [](std::size_t at, const Piece& piece) { return at < piece.firstRow; });
    // With any row picked, the first piece starts at row 0, so `after` is past begin().
    const Piece& piece = *(after - 1);
    return (*m_entries)[piece.firstEntry + (row - piece.firstRow)];
}
