// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The boxes of ISO base media and QuickTime files, read from their headers alone. Readers walk
// the few paths their data lies on, so the nesting they follow is fixed by their code, and
// every header read counts against one budget for the whole file, so a file of countless tiny
// boxes ends the walk early.

// The unsigned big-endian number in the count of bytes, at most 8.
std::uint64_t ReadBigEndian(const unsigned char* bytes, std::size_t count);

struct IsoBox {
    std::array<char, 4> type{};
    std::int64_t bodyStart = 0;
    std::int64_t end = 0;

    std::string_view TypeText() const { return {type.data(), type.size()}; }
    std::int64_t BodySize() const { return end - bodyStart; }
};

class IsoBoxWalk {
public:
    explicit IsoBoxWalk(const platform::FileReader& file) : m_file(file) {}

    // Reads the header of the box at the offset, which must end by the limit (the end of the
    // box holding it, or of the file); false when there is none, it does not fit, or the
    // budget is spent.
    bool ReadBox(std::int64_t offset, std::int64_t limit, IsoBox& box);

    // The first box of the type among those from the offset to the limit.
    bool FindBox(std::int64_t offset, std::int64_t limit, std::string_view type, IsoBox& box);

private:
    const platform::FileReader& m_file;
    int m_boxesVisited = 0;
};
