// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/webp_metadata.h"

#include <cstring>
#include <string_view>

namespace {

// "RIFF", the size of what follows, "WEBP".
constexpr std::int64_t kHeaderBytes = 12;
// A chunk's type and the size of its data, which is padded to an even count.
constexpr std::int64_t kChunkHeaderBytes = 8;
// Far more chunks than a real WebP has, even an animated one of many frames.
constexpr int kMaxChunksVisited = 65536;

std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The most bytes of data the chunk of the type may have to be copied; -1 for one not copied.
std::int64_t MostDataBytes(std::string_view type) {
    if (type == "VP8X")
        return 64;
    if (type == "EXIF")
        return kMaxWebpExifChunkBytes;
    if (type == "XMP ")
        return kMaxWebpXmpChunkBytes;
    return -1;
}

} // namespace

bool IsWebp(const platform::FileReader& file) {
    char header[kHeaderBytes];
    return file.ReadAt(0, header, sizeof header) == kHeaderBytes &&
           std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WEBP", 4) == 0;
}

std::string CopyWebpMetadata(const platform::FileReader& file) {
    std::string copy("RIFF\0\0\0\0WEBP", kHeaderBytes);
    std::int64_t offset = kHeaderBytes;
    for (int visited = 0; visited < kMaxChunksVisited; ++visited) {
        unsigned char header[kChunkHeaderBytes];
        if (file.Size() - offset < kChunkHeaderBytes ||
            file.ReadAt(offset, header, sizeof header) != kChunkHeaderBytes)
            break;
        const std::string_view type(reinterpret_cast<const char*>(header), 4);
        const std::int64_t length = LittleEndian32(header + 4);
        const std::int64_t chunkBytes = kChunkHeaderBytes + length + (length & 1);
        if (chunkBytes > file.Size() - offset)
            break;
        if (length <= MostDataBytes(type)) {
            if (!file.AppendAt(offset, static_cast<std::size_t>(chunkBytes), copy))
                break;
        }
        offset += chunkBytes;
    }
    // The RIFF size counts what follows it.
    const auto size = static_cast<std::uint32_t>(copy.size() - 8);
    for (int i = 0; i < 4; ++i)
        copy[4 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return copy;
}
