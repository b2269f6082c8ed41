// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/jpeg_metadata.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr std::string_view kExifPrefix("Exif\0\0", 6);
constexpr std::string_view kXmpPrefix("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::string_view kPhotoshopPrefix("Photoshop 3.0\0", 14);
constexpr std::string_view kResourceSignature = "8BIM";
constexpr unsigned kIptcResource = 0x0404;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kExifOrXmpSegment = 0xE1;
constexpr unsigned char kPhotoshopSegment = 0xED;
// Far more segments than come before a real picture.
constexpr int kMaxSegments = 1024;
// The part of the JPEG read at once: its metadata segments lie in it in nearly every photo, so
// that one read serves them all.
constexpr std::int64_t kFirstPartBytes = std::int64_t{128} * 1024;
constexpr unsigned char kIptcTag = 0x1C;
constexpr unsigned char kApplicationRecord = 2;
constexpr unsigned char kDateCreated = 55;

std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The IPTC records among the Photoshop resources: each its signature, number, name (a counted
// text padded to an even size), size and data (padded the same).
std::string IptcOfResources(std::string_view resources) {
    std::size_t at = 0;
    while (resources.size() - at >= 4 + 2 + 2 + 4 &&
           resources.substr(at, 4) == kResourceSignature) {
        const auto number = static_cast<unsigned>(BigEndian(resources, at + 4, 2));
        std::size_t name = 1 + static_cast<unsigned char>(resources[at + 6]);
        name += name % 2;
        if (resources.size() - at - 6 < name + 4)
            return {};
        const std::size_t sizeAt = at + 6 + name;
        const std::uint64_t size = BigEndian(resources, sizeAt, 4);
        if (size > resources.size() - sizeAt - 4)
            return {};
        if (number == kIptcResource)
            return std::string(resources.substr(sizeAt + 4, static_cast<std::size_t>(size)));
        at = sizeAt + 4 + static_cast<std::size_t>(size + size % 2);
        if (at > resources.size())
            return {};
    }
    return {};
}

// The bytes of the JPEG read through its first part, which is read once.
class JpegBytes {
public:
    JpegBytes(const platform::FileReader& file, std::int64_t offset, std::int64_t size)
        : m_file(file), m_offset(offset) {
        if (!file.AppendAt(offset, static_cast<std::size_t>(std::min(size, kFirstPartBytes)),
                           m_first))
            m_first.clear();
    }

    // Appends the count of bytes at the offset from the JPEG's start; false when they cannot
    // all be read.
    bool AppendAt(std::int64_t at, std::size_t count, std::string& bytes) const {
        if (at >= 0 && static_cast<std::uint64_t>(at) + count <= m_first.size()) {
            bytes.append(m_first, static_cast<std::size_t>(at), count);
            return true;
        }
        return m_file.AppendAt(m_offset + at, count, bytes);
    }

private:
    const platform::FileReader& m_file;
    std::int64_t m_offset;
    std::string m_first;
};

} // namespace

bool IsJpegAt(const platform::FileReader& file, std::int64_t offset) {
    unsigned char start[3] = {};
    return file.ReadAt(offset, start, sizeof start) == 3 && start[0] == 0xFF && start[1] == 0xD8 &&
           start[2] == 0xFF;
}

JpegMetadata ReadJpegMetadata(const platform::FileReader& file, std::int64_t offset,
                              std::int64_t size) {
    JpegMetadata metadata;
    if (offset < 0 || size < 0 || offset > file.Size() || size > file.Size() - offset)
        return metadata;
    const JpegBytes jpeg(file, offset, size);
    std::string start;
    if (!jpeg.AppendAt(0, 3, start) || start != "\xFF\xD8\xFF")
        return metadata;
    std::int64_t at = 2;
    for (int segment = 0; segment < kMaxSegments && size - at >= 4; ++segment) {
        std::string header;
        if (!jpeg.AppendAt(at, 4, header) || header[0] != '\xFF')
            break;
        const auto marker = static_cast<unsigned char>(header[1]);
        // Fill bytes before a marker.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            break;
        const auto length = static_cast<std::int64_t>(BigEndian(header, 2, 2));
        if (length < 2 || length > size - at - 2)
            break;
        const std::int64_t dataAt = at + 4;
        const auto dataSize = static_cast<std::size_t>(length - 2);
        at += 2 + length;
        // The segment's prefix tells whether its bytes are wanted, before they are read.
        std::string* wanted = nullptr;
        std::size_t prefixSize = 0;
        std::string prefix;
        if ((marker == kExifOrXmpSegment || marker == kPhotoshopSegment) &&
            jpeg.AppendAt(dataAt, std::min(dataSize, kXmpPrefix.size()), prefix)) {
            const std::string_view view(prefix);
            if (marker == kPhotoshopSegment && view.starts_with(kPhotoshopPrefix)) {
                wanted = &metadata.iptc;
                prefixSize = kPhotoshopPrefix.size();
            } else if (marker == kExifOrXmpSegment && view.starts_with(kExifPrefix)) {
                wanted = &metadata.exif;
                prefixSize = kExifPrefix.size();
            } else if (marker == kExifOrXmpSegment && view.starts_with(kXmpPrefix)) {
                wanted = &metadata.xmp;
                prefixSize = kXmpPrefix.size();
            }
        }
        if (wanted == nullptr || !wanted->empty())
            continue;
        std::string data;
        if (!jpeg.AppendAt(dataAt + static_cast<std::int64_t>(prefixSize), dataSize - prefixSize,
                           data))
            break;
        *wanted = wanted == &metadata.iptc ? IptcOfResources(data) : std::move(data);
    }
    return metadata;
}

void OfferIptcDates(std::string_view records, StillDates& dates) {
    std::size_t at = 0;
    while (records.size() - at >= 5 && static_cast<unsigned char>(records[at]) == kIptcTag) {
        const auto record = static_cast<unsigned char>(records[at + 1]);
        const auto dataSet = static_cast<unsigned char>(records[at + 2]);
        const std::uint64_t size = BigEndian(records, at + 3, 2);
        // A size with its top bit set counts the bytes of a longer size: no date is that long.
        if ((size & 0x8000) != 0 || size > records.size() - at - 5)
            return;
        const std::string_view data = records.substr(at + 5, static_cast<std::size_t>(size));
        if (record == kApplicationRecord && dataSet == kDateCreated && data.size() == 8) {
            const std::string text = std::string(data.substr(0, 4)) + ':' +
                                     std::string(data.substr(4, 2)) + ':' +
                                     std::string(data.substr(6, 2));
            dates.Offer(StillDatePlace::IptcCreated, text);
            return;
        }
        at += 5 + static_cast<std::size_t>(size);
    }
}
