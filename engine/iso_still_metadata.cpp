// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF and AVIF keep their Exif and XMP as items of the top-level `meta`: its `iinf` names each
// item's type, its `iloc` says where the item's bytes lie, in the file or in the `meta`'s own
// `idat`. CR3 keeps its metadata as TIFF streams in a `uuid` box of its `moov`, and its XMP in
// a `uuid` box at the top.

#include "engine/iso_still_metadata.h"

#include "engine/iso_boxes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The most of an `iloc` read: a real one lists a few hundred items in a few kilobytes.
constexpr std::int64_t kMaxLocationTableBytes = std::int64_t{1024} * 1024;
// What of an `infe` names its item: the fields, a name and a content type.
constexpr std::int64_t kMaxItemInfoBytes = 1024;
constexpr std::string_view
    kCanonMetadataUuid("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16);
constexpr std::string_view
    kXmpUuid("\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);
constexpr std::string_view kXmpContentType = "application/rdf+xml";
// An item of this construction method lies in the file, of the other in the `idat`.
constexpr std::uint64_t kInTheFile = 0;
constexpr std::uint64_t kInTheItemData = 1;

// The first bytes of the box's body from the offset into it, up to the limit; empty when they
// cannot be read.
std::string ReadBody(const platform::FileReader& file, const IsoBox& box, std::int64_t skip,
                     std::int64_t limit) {
    if (box.BodySize() < skip)
        return {};
    std::string bytes(static_cast<std::size_t>(std::min(box.BodySize() - skip, limit)), '\0');
    if (file.ReadAt(box.bodyStart + skip, bytes.data(), bytes.size()) !=
        static_cast<std::int64_t>(bytes.size()))
        return {};
    return bytes;
}

// The whole body from the offset into it, or nothing when it is larger than a payload may be.
std::string ReadPayload(const platform::FileReader& file, const IsoBox& box, std::int64_t skip) {
    if (box.BodySize() - skip > kMaxIsoMetadataBytes)
        return {};
    return ReadBody(file, box, skip, kMaxIsoMetadataBytes);
}

bool HasUuid(const platform::FileReader& file, const IsoBox& box, std::string_view uuid) {
    return box.TypeText() == "uuid" && ReadBody(file, box, 0, 16) == uuid;
}

// Big-endian fields read in turn; once one runs past the end, every later read fails too.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    // A number of 0 to 8 bytes; 0 bytes read as 0, as the tables that give the sizes mean.
    bool Read(std::size_t count, std::uint64_t& value) {
        if (count > 8 || !Has(count))
            return false;
        value = ReadBigEndian(reinterpret_cast<const unsigned char*>(m_bytes.data()) + m_at, count);
        m_at += count;
        return true;
    }

    bool Skip(std::size_t count) {
        if (!Has(count))
            return false;
        m_at += count;
        return true;
    }

    bool ReadBytes(std::size_t count, std::string_view& bytes) {
        if (!Has(count))
            return false;
        bytes = m_bytes.substr(m_at, count);
        m_at += count;
        return true;
    }

    // A text ended by a NUL, without it.
    bool ReadText(std::string_view& text) {
        const std::size_t end = m_bytes.find('\0', m_at);
        if (m_failed || end == std::string_view::npos) {
            m_failed = true;
            return false;
        }
        text = m_bytes.substr(m_at, end - m_at);
        m_at = end + 1;
        return true;
    }

private:
    bool Has(std::size_t count) {
        m_failed = m_failed || m_bytes.size() - m_at < count;
        return !m_failed;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

struct MetadataItems {
    std::optional<std::uint64_t> exif;
    std::optional<std::uint64_t> xmp;
};

// The ids of the Exif and XMP items among the item infos of `iinf`.
MetadataItems FindMetadataItems(IsoBoxWalk& walk, const platform::FileReader& file,
                                const IsoBox& itemInfo) {
    MetadataItems items;
    // Version and flags, then the count of entries: 16 bits in version 0, 32 after.
    const std::string head = ReadBody(file, itemInfo, 0, 1);
    if (head.empty())
        return items;
    IsoBox entry;
    for (std::int64_t offset = itemInfo.bodyStart + 4 + (head[0] == 0 ? 2 : 4);
         walk.ReadBox(offset, itemInfo.end, entry); offset = entry.end) {
        if (entry.TypeText() != "infe")
            continue;
        const std::string body = ReadBody(file, entry, 0, kMaxItemInfoBytes);
        FieldReader fields(body);
        std::uint64_t version = 0;
        std::uint64_t id = 0;
        std::string_view type;
        std::string_view name;
        std::string_view contentType;
        // Versions before 2 name no item type.
        if (!fields.Read(1, version) || version < 2 || !fields.Skip(3) ||
            !fields.Read(version == 2 ? 2 : 4, id) || !fields.Skip(2) || !fields.ReadBytes(4, type))
            continue;
        if (type == "Exif" && !items.exif)
            items.exif = id;
        else if (type == "mime" && !items.xmp && fields.ReadText(name) &&
                 fields.ReadText(contentType) && contentType == kXmpContentType)
            items.xmp = id;
    }
    return items;
}

struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct ItemLocation {
    std::uint64_t constructionMethod = kInTheFile;
    std::uint64_t baseOffset = 0;
    std::vector<Extent> extents;
};

// Where `iloc` puts the item; nullopt when it lists no such item or does not fit together.
std::optional<ItemLocation> FindItemLocation(std::string_view table, std::uint64_t itemId) {
    FieldReader fields(table);
    std::uint64_t version = 0;
    std::uint64_t sizes = 0;
    std::uint64_t moreSizes = 0;
    std::uint64_t count = 0;
    if (!fields.Read(1, version) || version > 2 || !fields.Skip(3) || !fields.Read(1, sizes) ||
        !fields.Read(1, moreSizes) || !fields.Read(version < 2 ? 2 : 4, count))
        return std::nullopt;
    // Each size is 4 bits of the byte read.
    const auto offsetSize = static_cast<std::size_t>(sizes >> 4);
    const auto lengthSize = static_cast<std::size_t>(sizes & 0xF);
    const auto baseOffsetSize = static_cast<std::size_t>(moreSizes >> 4);
    const auto indexSize = static_cast<std::size_t>(version == 0 ? 0 : moreSizes & 0xF);
    // Extents of no bytes at all would let a short table list countless ones.
    if (offsetSize + lengthSize + indexSize == 0)
        return std::nullopt;
    for (std::uint64_t item = 0; item < count; ++item) {
        std::uint64_t id = 0;
        std::uint64_t method = 0;
        std::uint64_t extentCount = 0;
        ItemLocation location;
        if (!fields.Read(version < 2 ? 2 : 4, id) || (version > 0 && !fields.Read(2, method)) ||
            !fields.Skip(2) || !fields.Read(baseOffsetSize, location.baseOffset) ||
            !fields.Read(2, extentCount))
            return std::nullopt;
        for (std::uint64_t n = 0; n < extentCount; ++n) {
            std::uint64_t index = 0;
            Extent extent;
            if (!fields.Read(indexSize, index) || !fields.Read(offsetSize, extent.offset) ||
                !fields.Read(lengthSize, extent.length))
                return std::nullopt;
            if (id == itemId)
                location.extents.push_back(extent);
        }
        if (id == itemId) {
            location.constructionMethod = method & 0xF;
            return location;
        }
    }
    return std::nullopt;
}

// The item's bytes, its extents one after the other; empty when they lie beyond what holds
// them or come to more than a payload may be.
std::string ReadItem(const platform::FileReader& file, const ItemLocation& location,
                     const std::optional<IsoBox>& itemData) {
    std::int64_t start = 0;
    std::int64_t end = file.Size();
    if (location.constructionMethod == kInTheItemData && itemData) {
        start = itemData->bodyStart;
        end = itemData->end;
    } else if (location.constructionMethod != kInTheFile) {
        return {};
    }
    const auto room = static_cast<std::uint64_t>(end - start);
    std::string bytes;
    for (const Extent& extent : location.extents) {
        // A length of 0 stands for all the rest, which no metadata needs.
        if (location.baseOffset > room || extent.offset > room - location.baseOffset ||
            extent.length == 0 || extent.length > room - location.baseOffset - extent.offset ||
            extent.length > static_cast<std::uint64_t>(kMaxIsoMetadataBytes) - bytes.size())
            return {};
        const auto offset = start + static_cast<std::int64_t>(location.baseOffset + extent.offset);
        if (!file.AppendAt(offset, static_cast<std::size_t>(extent.length), bytes))
            return {};
    }
    return bytes;
}

// An Exif item begins with the offset from its end to the TIFF header.
std::string TiffOfExifItem(const std::string& item) {
    if (item.size() < 4)
        return {};
    const std::uint64_t skip =
        ReadBigEndian(reinterpret_cast<const unsigned char*>(item.data()), 4);
    if (skip > item.size() - 4)
        return {};
    std::string tiff = item.substr(4 + static_cast<std::size_t>(skip));
    // Some writers keep the "Exif" of a JPEG's segment before the header and count it nowhere.
    constexpr std::string_view kJpegExifPrefix("Exif\0\0", 6);
    if (tiff.starts_with(kJpegExifPrefix))
        tiff.erase(0, kJpegExifPrefix.size());
    return tiff;
}

void ReadHeifItems(IsoBoxWalk& walk, const platform::FileReader& file, const IsoBox& meta,
                   IsoStillMetadata& metadata) {
    std::optional<IsoBox> itemInfo;
    std::optional<IsoBox> locations;
    std::optional<IsoBox> itemData;
    IsoBox child;
    // `meta` is a full box: its version and flags come before its children.
    for (std::int64_t offset = meta.bodyStart + 4; walk.ReadBox(offset, meta.end, child);
         offset = child.end) {
        const std::string_view type = child.TypeText();
        if (type == "iinf" && !itemInfo)
            itemInfo = child;
        else if (type == "iloc" && !locations)
            locations = child;
        else if (type == "idat" && !itemData)
            itemData = child;
    }
    if (!itemInfo || !locations || locations->BodySize() > kMaxLocationTableBytes)
        return;
    const MetadataItems items = FindMetadataItems(walk, file, *itemInfo);
    if (!items.exif && !items.xmp)
        return;
    const std::string table = ReadBody(file, *locations, 0, kMaxLocationTableBytes);
    const auto readItem = [&](std::uint64_t id) {
        const std::optional<ItemLocation> location = FindItemLocation(table, id);
        return location ? ReadItem(file, *location, itemData) : std::string();
    };
    if (items.exif)
        metadata.imageExif = TiffOfExifItem(readItem(*items.exif));
    if (items.xmp)
        metadata.xmp = readItem(*items.xmp);
}

void ReadCanonMetadata(IsoBoxWalk& walk, const platform::FileReader& file, const IsoBox& movie,
                       IsoStillMetadata& metadata) {
    IsoBox holder;
    for (std::int64_t offset = movie.bodyStart; walk.ReadBox(offset, movie.end, holder);
         offset = holder.end) {
        if (!HasUuid(file, holder, kCanonMetadataUuid))
            continue;
        IsoBox child;
        for (std::int64_t at = holder.bodyStart + 16; walk.ReadBox(at, holder.end, child);
             at = child.end) {
            if (child.TypeText() == "CMT1")
                metadata.imageExif = ReadPayload(file, child, 0);
            else if (child.TypeText() == "CMT2")
                metadata.photoExif = ReadPayload(file, child, 0);
        }
        return;
    }
}

} // namespace

IsoStillMetadata ReadIsoStillMetadata(const platform::FileReader& file) {
    IsoStillMetadata metadata;
    IsoBoxWalk walk(file);
    IsoBox box;
    for (std::int64_t offset = 0; walk.ReadBox(offset, file.Size(), box); offset = box.end) {
        if (box.TypeText() == "meta")
            ReadHeifItems(walk, file, box, metadata);
        else if (box.TypeText() == "moov")
            ReadCanonMetadata(walk, file, box, metadata);
        else if (HasUuid(file, box, kXmpUuid))
            metadata.xmp = ReadPayload(file, box, 16);
    }
    return metadata;
}
