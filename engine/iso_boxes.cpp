// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/iso_boxes.h"

namespace {

// Far more boxes than a real file has on the paths our readers walk.
constexpr int kMaxBoxesVisited = 4096;

} // namespace

std::uint64_t ReadBigEndian(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

bool IsoBoxWalk::ReadBox(std::int64_t offset, std::int64_t limit, IsoBox& box) {
    if (++m_boxesVisited > kMaxBoxesVisited || limit - offset < 8)
        return false;
    unsigned char header[16];
    const std::int64_t count = m_file.ReadAt(offset, header, sizeof header);
    if (count < 8)
        return false;
    std::int64_t headerSize = 8;
    std::uint64_t size = ReadBigEndian(header, 4);
    if (size == 1) {
        // A 64-bit size follows the type.
        if (count < 16)
            return false;
        headerSize = 16;
        size = ReadBigEndian(header + 8, 8);
    } else if (size == 0) {
        // The box runs to the end of what holds it.
        size = static_cast<std::uint64_t>(limit - offset);
    }
    if (size < static_cast<std::uint64_t>(headerSize) ||
        size > static_cast<std::uint64_t>(limit - offset))
        return false;
    for (std::size_t i = 0; i < box.type.size(); ++i)
        box.type[i] = static_cast<char>(header[4 + i]);
    box.bodyStart = offset + headerSize;
    box.end = offset + static_cast<std::int64_t>(size);
    return true;
}

bool IsoBoxWalk::FindBox(std::int64_t offset, std::int64_t limit, std::string_view type,
                         IsoBox& box) {
    while (ReadBox(offset, limit, box)) {
        if (box.TypeText() == type)
            return true;
        offset = box.end;
    }
    return false;
}
