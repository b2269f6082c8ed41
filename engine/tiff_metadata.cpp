// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tiff_metadata.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

constexpr unsigned kTiffMagic = 42;
constexpr unsigned kOlympusMagics[] = {0x4F52, 0x5352};
constexpr unsigned kPanasonicMagic = 0x55;
// Far more entries than a real directory has; a directory that claims more is not read.
constexpr std::uint64_t kMaxEntries = 1024;
constexpr std::size_t kEntryBytes = 12;
constexpr unsigned kAsciiType = 2;
// The longest date text read: "YYYY:MM:DD HH:MM:SS", a NUL, and room for padding.
constexpr std::uint64_t kMaxDateBytes = 64;

constexpr unsigned kExifDirectoryTag = 0x8769;
constexpr unsigned kXmpTag = 0x02BC;
constexpr unsigned kIptcTag = 0x83BB;
constexpr unsigned kPanasonicPreviewTag = 0x002E;
constexpr unsigned kDateTimeOriginalTag = 0x9003;
constexpr unsigned kDateTimeDigitizedTag = 0x9004;

// The bytes of one value of each TIFF type, 0 for a type the format does not define.
std::uint64_t TypeBytes(unsigned type) {
    constexpr std::array<std::uint64_t, 19> kBytes = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4,
                                                      8, 4, 8, 4, 0, 0, 8, 8, 8};
    return type < kBytes.size() ? kBytes[type] : 0;
}

struct Entry {
    unsigned tag = 0;
    unsigned type = 0;
    std::uint64_t count = 0;
    // The value itself when it fits in 4 bytes, else its offset.
    std::array<unsigned char, 4> value{};
};

class TiffStream {
public:
    explicit TiffStream(const platform::FileReader& file) : m_file(file) {}

    // Reads the header; false when the file has none.
    bool ReadHeader(std::uint64_t& firstDirectory) {
        unsigned char header[8];
        if (m_file.ReadAt(0, header, sizeof header) != sizeof header)
            return false;
        if (header[0] == 'I' && header[1] == 'I')
            m_bigEndian = false;
        else if (header[0] == 'M' && header[1] == 'M')
            m_bigEndian = true;
        else
            return false;
        const auto magic = static_cast<unsigned>(Number(header + 2, 2));
        if (magic != kTiffMagic && magic != kPanasonicMagic &&
            std::ranges::find(kOlympusMagics, magic) == std::end(kOlympusMagics))
            return false;
        firstDirectory = Number(header + 4, 4);
        return true;
    }

    // The entries of the directory at the offset; none when it does not fit in the file.
    std::vector<Entry> ReadDirectory(std::uint64_t offset) const {
        unsigned char countBytes[2];
        if (offset > static_cast<std::uint64_t>(m_file.Size()) ||
            m_file.ReadAt(static_cast<std::int64_t>(offset), countBytes, 2) != 2)
            return {};
        const std::uint64_t count = Number(countBytes, 2);
        if (count > kMaxEntries)
            return {};
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * kEntryBytes);
        if (m_file.ReadAt(static_cast<std::int64_t>(offset) + 2, bytes.data(), bytes.size()) !=
            static_cast<std::int64_t>(bytes.size()))
            return {};
        std::vector<Entry> entries(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const unsigned char* at = bytes.data() + i * kEntryBytes;
            entries[i].tag = static_cast<unsigned>(Number(at, 2));
            entries[i].type = static_cast<unsigned>(Number(at + 2, 2));
            entries[i].count = Number(at + 4, 4);
            std::copy(at + 8, at + 12, entries[i].value.begin());
        }
        return entries;
    }

    // The entry's value as a number: the first of a SHORT, LONG or IFD value.
    std::uint64_t NumberOf(const Entry& entry) const {
        return Number(entry.value.data(), TypeBytes(entry.type) == 2 ? 2 : 4);
    }

    // Where the entry's value bytes lie in the file and how many there are; false when they
    // do not fit in it.
    bool PlaceOf(const Entry& entry, std::uint64_t& offset, std::uint64_t& size,
                 std::uint64_t entryOffset) const {
        const std::uint64_t unit = TypeBytes(entry.type);
        if (unit == 0 || entry.count > static_cast<std::uint64_t>(m_file.Size()) / unit)
            return false;
        size = unit * entry.count;
        offset = size <= 4 ? entryOffset + 8 : Number(entry.value.data(), 4);
        return offset <= static_cast<std::uint64_t>(m_file.Size()) &&
               size <= static_cast<std::uint64_t>(m_file.Size()) - offset;
    }

    // The entry's value bytes, when there are no more of them than the most given.
    std::string BytesOf(const Entry& entry, std::uint64_t entryOffset, std::uint64_t most) const {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        if (!PlaceOf(entry, offset, size, entryOffset) || size > most)
            return {};
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (m_file.ReadAt(static_cast<std::int64_t>(offset), bytes.data(), bytes.size()) !=
            static_cast<std::int64_t>(bytes.size()))
            return {};
        return bytes;
    }

private:
    std::uint64_t Number(const unsigned char* bytes, std::size_t count) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = m_bigEndian ? i : count - 1 - i;
            value = (value << 8) | bytes[at];
        }
        return value;
    }

    const platform::FileReader& m_file;
    bool m_bigEndian = false;
};

// The offset of the entry's 12 bytes in the file, for a value held within them.
std::uint64_t EntryOffset(std::uint64_t directory, std::size_t index) {
    return directory + 2 + index * kEntryBytes;
}

} // namespace

bool IsTiff(const platform::FileReader& file) {
    std::uint64_t firstDirectory = 0;
    return TiffStream(file).ReadHeader(firstDirectory);
}

TiffMetadata ReadTiffMetadata(const platform::FileReader& file) {
    TiffMetadata metadata;
    TiffStream stream(file);
    std::uint64_t firstDirectory = 0;
    if (!stream.ReadHeader(firstDirectory))
        return metadata;
    std::uint64_t exifDirectory = 0;
    const std::vector<Entry> image = stream.ReadDirectory(firstDirectory);
    for (std::size_t i = 0; i < image.size(); ++i) {
        const Entry& entry = image[i];
        const std::uint64_t at = EntryOffset(firstDirectory, i);
        if (entry.tag == kExifDirectoryTag) {
            exifDirectory = stream.NumberOf(entry);
        } else if (entry.tag == kDateTimeOriginalTag && entry.type == kAsciiType) {
            metadata.imageDateTimeOriginal = stream.BytesOf(entry, at, kMaxDateBytes);
        } else if (entry.tag == kIptcTag) {
            metadata.iptc = stream.BytesOf(entry, at, kMaxTiffIptcBytes);
        } else if (entry.tag == kXmpTag) {
            metadata.xmp = stream.BytesOf(entry, at, kMaxTiffXmpBytes);
        } else if (entry.tag == kPanasonicPreviewTag) {
            std::uint64_t offset = 0;
            std::uint64_t size = 0;
            if (stream.PlaceOf(entry, offset, size, at)) {
                metadata.previewOffset = static_cast<std::int64_t>(offset);
                metadata.previewSize = static_cast<std::int64_t>(size);
            }
        }
    }
    if (exifDirectory == 0)
        return metadata;
    const std::vector<Entry> exif = stream.ReadDirectory(exifDirectory);
    for (std::size_t i = 0; i < exif.size(); ++i) {
        const std::uint64_t at = EntryOffset(exifDirectory, i);
        if (exif[i].type != kAsciiType)
            continue;
        if (exif[i].tag == kDateTimeOriginalTag)
            metadata.dateTimeOriginal = stream.BytesOf(exif[i], at, kMaxDateBytes);
        else if (exif[i].tag == kDateTimeDigitizedTag)
            metadata.dateTimeDigitized = stream.BytesOf(exif[i], at, kMaxDateBytes);
    }
    return metadata;
}
