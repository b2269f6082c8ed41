// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/png_metadata.h"

#include "engine/iso_boxes.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
// The chunks the library takes Exif, XMP and text from, and the header it checks first.
constexpr std::string_view kMetadataChunks[] = {"IHDR", "tEXt", "zTXt", "iTXt", "eXIf"};
// A chunk's length and type before its data, and its check after.
constexpr std::int64_t kChunkHeaderBytes = 8;
constexpr std::int64_t kChunkCheckBytes = 4;
// Far more chunks than a real PNG has, even one whose picture comes in chunks of 8 KiB; so a
// file of countless empty chunks ends the walk early.
constexpr int kMaxChunksVisited = 65536;
// The keyword an iTXt chunk of XMP begins with, and the NUL that ends it.
constexpr std::string_view kXmpKeyword("XML:com.adobe.xmp\0", 18);
constexpr std::string_view kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);

// The most bytes of data the chunk at the offset, of the type and length given, may have to be
// copied; -1 for a chunk that is not copied at all.
std::int64_t MostDataBytes(const platform::FileReader& file, std::int64_t offset,
                           std::string_view type, std::int64_t length) {
    if (std::ranges::find(kMetadataChunks, type) == std::end(kMetadataChunks))
        return -1;
    char keyword[kXmpKeyword.size()];
    if (type == "iTXt" && length >= static_cast<std::int64_t>(sizeof keyword) &&
        file.ReadAt(offset + kChunkHeaderBytes, keyword, sizeof keyword) ==
            static_cast<std::int64_t>(sizeof keyword) &&
        std::string_view(keyword, sizeof keyword) == kXmpKeyword)
        return kMaxPngXmpChunkBytes;
    return kMaxPngExifChunkBytes;
}

} // namespace

bool IsPng(const platform::FileReader& file) {
    char start[kSignature.size()];
    return file.ReadAt(0, start, sizeof start) == static_cast<std::int64_t>(sizeof start) &&
           std::string_view(start, sizeof start) == kSignature;
}

std::string CopyPngMetadata(const platform::FileReader& file) {
    std::string copy(kSignature);
    auto offset = static_cast<std::int64_t>(kSignature.size());
    for (int visited = 0; visited < kMaxChunksVisited; ++visited) {
        unsigned char header[kChunkHeaderBytes];
        if (file.Size() - offset < kChunkHeaderBytes + kChunkCheckBytes ||
            file.ReadAt(offset, header, sizeof header) != kChunkHeaderBytes)
            break;
        const auto length = static_cast<std::int64_t>(ReadBigEndian(header, 4));
        const std::string_view type(reinterpret_cast<const char*>(header) + 4, 4);
        const std::int64_t chunkBytes = kChunkHeaderBytes + length + kChunkCheckBytes;
        if (type == "IEND" || chunkBytes > file.Size() - offset)
            break;
        if (length <= MostDataBytes(file, offset, type, length) &&
            static_cast<std::int64_t>(copy.size()) + chunkBytes <= kMaxPngMetadataBytes) {
            if (!file.AppendAt(offset, static_cast<std::size_t>(chunkBytes), copy))
                break;
        }
        offset += chunkBytes;
    }
    return copy.append(kEnd);
}
