// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/jpeg_metadata.h"

#include <cstddef>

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

} // namespace

bool IsJpegAt(const platform::FileReader& file, std::int64_t offset) {
    unsigned char start[3] = {};
    return file.ReadAt(offset, start, sizeof start) == 3 && start[0] == 0xFF && start[1] == 0xD8 &&
           start[2] == 0xFF;
}

JpegMetadata ReadJpegMetadata(const platform::FileReader& file, std::int64_t offset,
                              std::int64_t size) {
    JpegMetadata metadata;
    if (offset < 0 || size < 0 || offset > file.Size() || size > file.Size() - offset ||
        !IsJpegAt(file, offset))
        return metadata;
    const std::int64_t end = offset + size;
    std::int64_t at = offset + 2;
    for (int segment = 0; segment < kMaxSegments && end - at >= 4; ++segment) {
        unsigned char header[4];
        if (file.ReadAt(at, header, sizeof header) != sizeof header || header[0] != 0xFF)
            break;
        // Fill bytes before a marker.
        if (header[1] == 0xFF) {
            ++at;
            continue;
        }
        if (header[1] == kStartOfScan || header[1] == kEndOfImage)
            break;
        const auto length = static_cast<std::int64_t>(header[2]) << 8 | header[3];
        if (length < 2 || length > end - at - 2)
            break;
        const std::int64_t dataAt = at + 4;
        const auto dataSize = static_cast<std::size_t>(length - 2);
        at += 2 + length;
        if (header[1] != kExifOrXmpSegment && header[1] != kPhotoshopSegment)
            continue;
        std::string data;
        if (!file.AppendAt(dataAt, dataSize, data))
            break;
        const std::string_view view(data);
        if (header[1] == kPhotoshopSegment) {
            if (metadata.iptc.empty() && view.starts_with(kPhotoshopPrefix))
                metadata.iptc = IptcOfResources(view.substr(kPhotoshopPrefix.size()));
        } else if (metadata.exif.empty() && view.starts_with(kExifPrefix)) {
            metadata.exif = data.substr(kExifPrefix.size());
        } else if (metadata.xmp.empty() && view.starts_with(kXmpPrefix)) {
            metadata.xmp = data.substr(kXmpPrefix.size());
        }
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
