// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Entries picked, in order, from a list that its holders share and none changes: a run cut
// from a listing shows its names without copying one, and keeps them while it is shown. The
// picks are held as pieces of consecutive entries, as few as the run has gaps.
class FileRangeRows {
public:
    using Entries = std::vector<std::u16string>;

    FileRangeRows() = default;
    // Every entry of the list, in its order.
    FileRangeRows(Entries entries);
    // None of the shared list's entries yet; Add picks them.
    explicit FileRangeRows(std::shared_ptr<const Entries> entries);

    // Picks the entry at this index of the list, after every entry picked so far.
    void Add(std::size_t entry);

    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    const std::u16string& operator[](std::size_t row) const;
    const std::u16string& Back() const { return (*this)[m_size - 1]; }
    // How many names the rows keep alive, the ones not picked included.
    std::size_t ListSize() const { return m_entries ? m_entries->size() : 0; }

private:
    struct Piece {
        std::size_t firstRow;
        std::size_t firstEntry;
    };

    std::shared_ptr<const Entries> m_entries;
    std::vector<Piece> m_pieces;
    std::size_t m_size = 0;
};
