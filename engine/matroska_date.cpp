// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/matroska_date.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"
#include "engine/iso_boxes.h"

#include <algorithm>
#include <optional>

namespace {

// Element IDs, with their length markers, as they stand in the file.
constexpr std::uint32_t kEbmlHeader = 0x1A45DFA3;
constexpr std::uint32_t kSegment = 0x18538067;
constexpr std::uint32_t kSeekHead = 0x114D9B74;
constexpr std::uint32_t kSeek = 0x4DBB;
constexpr std::uint32_t kSeekId = 0x53AB;
constexpr std::uint32_t kSeekPosition = 0x53AC;
constexpr std::uint32_t kInfo = 0x1549A966;
constexpr std::uint32_t kDateUtc = 0x4461;
constexpr std::uint32_t kCluster = 0x1F43B675;
// Far more elements than the top of a Segment and its SeekHead and Info hold.
constexpr int kMaxElementsVisited = 4096;
// From 1970-01-01 to 2001-01-01, where the date counts from.
constexpr std::int64_t kSecondsFrom1970To2001 = 978307200;
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

struct Element {
    std::uint32_t id = 0;
    std::int64_t dataStart = 0;
    std::int64_t end = 0;
    bool sizeUnknown = false;
};

// The length of a variable-size integer from its first byte: 1 + its leading zero bits; 0 when
// it has more than the count allowed.
std::size_t LengthOf(unsigned char first, std::size_t most) {
    for (std::size_t length = 1; length <= most; ++length) {
        if ((first & (0x80U >> (length - 1))) != 0)
            return length;
    }
    return 0;
}

class ElementWalk {
public:
    explicit ElementWalk(const platform::FileReader& file) : m_file(file) {}

    // The header of the element at the offset, which must end by the limit, as its parent does;
    // one of unknown size runs to the limit.
    bool ReadElement(std::int64_t offset, std::int64_t limit, Element& element) {
        if (++m_visited > kMaxElementsVisited || offset >= limit)
            return false;
        unsigned char header[12];
        const std::int64_t count = m_file.ReadAt(offset, header, sizeof header);
        if (count < 2)
            return false;
        const std::size_t idLength = LengthOf(header[0], 4);
        if (idLength == 0 || static_cast<std::int64_t>(idLength) >= count)
            return false;
        const std::size_t sizeLength = LengthOf(header[idLength], 8);
        if (sizeLength == 0 || static_cast<std::int64_t>(idLength + sizeLength) > count)
            return false;
        element.id = static_cast<std::uint32_t>(ReadBigEndian(header, idLength));
        std::uint64_t size = header[idLength] & (0xFFU >> sizeLength);
        bool allOnes = size == (0xFFU >> sizeLength);
        for (std::size_t i = 1; i < sizeLength; ++i) {
            size = (size << 8) | header[idLength + i];
            allOnes = allOnes && header[idLength + i] == 0xFF;
        }
        element.dataStart = offset + static_cast<std::int64_t>(idLength + sizeLength);
        if (element.dataStart > limit)
            return false;
        element.sizeUnknown = allOnes;
        if (allOnes) {
            element.end = limit;
        } else {
            if (size > static_cast<std::uint64_t>(limit - element.dataStart))
                return false;
            element.end = element.dataStart + static_cast<std::int64_t>(size);
        }
        return true;
    }

    // The first child of the ID among those of the parent.
    bool FindChild(const Element& parent, std::uint32_t id, Element& child) {
        for (std::int64_t offset = parent.dataStart; ReadElement(offset, parent.end, child);
             offset = child.end) {
            if (child.id == id)
                return true;
            if (child.sizeUnknown)
                return false;
        }
        return false;
    }

    // The unsigned number, of at most 8 bytes, that is the element's data.
    std::optional<std::uint64_t> Unsigned(const Element& element) {
        const std::int64_t size = element.end - element.dataStart;
        unsigned char bytes[8];
        if (size < 1 || size > 8 ||
            m_file.ReadAt(element.dataStart, bytes, static_cast<std::size_t>(size)) != size)
            return std::nullopt;
        return ReadBigEndian(bytes, static_cast<std::size_t>(size));
    }

    // The DateUTC of the Info, in seconds since 1970.
    std::optional<std::int64_t> InfoDate(const Element& info) {
        Element date;
        if (!FindChild(info, kDateUtc, date) || date.end - date.dataStart != 8)
            return std::nullopt;
        const std::optional<std::uint64_t> nanoseconds = Unsigned(date);
        if (!nanoseconds)
            return std::nullopt;
        return SecondsSince1970(static_cast<std::int64_t>(*nanoseconds), kNanosecondsPerSecond,
                                kSecondsFrom1970To2001);
    }

    // Where the SeekHead says the Segment's Info lies, from the start of the Segment's data.
    std::optional<std::int64_t> SeekInfo(const Element& seekHead) {
        Element seek;
        for (std::int64_t offset = seekHead.dataStart; ReadElement(offset, seekHead.end, seek);
             offset = seek.end) {
            Element id;
            Element position;
            if (seek.id != kSeek || !FindChild(seek, kSeekId, id) ||
                Unsigned(id) != std::optional<std::uint64_t>(kInfo) ||
                !FindChild(seek, kSeekPosition, position))
                continue;
            const std::optional<std::uint64_t> at = Unsigned(position);
            if (at && *at < static_cast<std::uint64_t>(INT64_MAX))
                return static_cast<std::int64_t>(*at);
        }
        return std::nullopt;
    }

private:
    const platform::FileReader& m_file;
    int m_visited = 0;
};

} // namespace

bool IsMatroska(const platform::FileReader& file) {
    unsigned char start[4];
    return file.ReadAt(0, start, sizeof start) == sizeof start &&
           ReadBigEndian(start, sizeof start) == kEbmlHeader;
}

std::optional<std::int64_t> ReadMatroskaDate(const platform::FileReader& file) {
    ElementWalk walk(file);
    Element header;
    Element segment;
    if (!walk.ReadElement(0, file.Size(), header) || header.id != kEbmlHeader ||
        header.sizeUnknown || !walk.ReadElement(header.end, INT64_MAX, segment) ||
        segment.id != kSegment)
        return std::nullopt;
    // A Segment that runs past the file, as in a clip cut short, counts to its end.
    segment.end = std::min(segment.end, file.Size());
    std::optional<std::int64_t> seekInfo;
    Element child;
    for (std::int64_t offset = segment.dataStart; walk.ReadElement(offset, segment.end, child);
         offset = child.end) {
        if (child.id == kInfo)
            return walk.InfoDate(child);
        if (child.id == kSeekHead && !seekInfo)
            seekInfo = walk.SeekInfo(child);
        if (child.id == kCluster || child.sizeUnknown)
            break;
    }
    Element info;
    if (!seekInfo || *seekInfo > segment.end - segment.dataStart ||
        !walk.ReadElement(segment.dataStart + *seekInfo, segment.end, info) || info.id != kInfo)
        return std::nullopt;
    return walk.InfoDate(info);
}
