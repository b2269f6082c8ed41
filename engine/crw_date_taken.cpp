// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/crw_date_taken.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The length is given because the text holds zero bytes; without it the view would end after three
// characters.
constexpr std::string_view kSignature("II\x1A\0\0\0HEAPCCDR", 14);
constexpr std::string_view kKind("HEAPCCDR", 8);
constexpr std::int64_t kKindAt = 6;
constexpr unsigned kTimeStampTag = 0x180E;
constexpr unsigned kTagMask = 0x3FFF;
constexpr unsigned kLocationMask = 0xC000;
constexpr unsigned kInHeap = 0x0000;
constexpr unsigned kFormatMask = 0x3800;
constexpr unsigned kHeapFormats[] = {0x2800, 0x3000};
constexpr std::size_t kRecordBytes = 10;
// Far more than a real file has: its heaps nest three deep and hold a few dozen records.
constexpr int kMaxDepth = 4;
// Caps the table buffer at 10,240 bytes, where a two-byte count could ask for 655,350.
constexpr std::uint64_t kMaxRecords = 1024;
constexpr int kMaxHeapsVisited = 64;

// Searches nested heaps depth first. Make a new object for each search, since the count of visited
// heaps is never reset.
class HeapWalk {
public:
    explicit HeapWalk(const platform::FileReader& file) : m_file(file) {}

    // The time-stamp record's seconds in the heap from the start to the end; 0 when it has none.
    std::uint64_t FindTimeStamp(std::int64_t start, std::int64_t end, int depth) {
        // The visit count covers the whole search, because depth alone would not stop many records
        // from naming the same heap. Six bytes hold a record count and the closing table offset,
        // and that minimum also keeps end - 6 below from wrapping.
        if (depth > kMaxDepth || ++m_heapsVisited > kMaxHeapsVisited || end - start < 6)
            return 0;
        unsigned char field[4];
        if (m_file.ReadAt(end - 4, field, sizeof field) != sizeof field)
            return 0;
        // The heap's last four bytes give the table's place relative to the heap's start. In a
        // heap from 26 to 1000 they are read at 996, and a value of 900 puts the table at 926.
        const std::uint64_t table = static_cast<std::uint64_t>(start) + ReadLittleEndian(field, 4);
        unsigned char countBytes[2];
        if (table > static_cast<std::uint64_t>(end) - 6 ||
            m_file.ReadAt(static_cast<std::int64_t>(table), countBytes, 2) != 2)
            return 0;
        const std::uint64_t count = ReadLittleEndian(countBytes, 2);
        if (count > kMaxRecords ||
            count * kRecordBytes > static_cast<std::uint64_t>(end) - table - 2)
            return 0;
        std::vector<unsigned char> records(static_cast<std::size_t>(count) * kRecordBytes);
        if (m_file.ReadAt(static_cast<std::int64_t>(table) + 2, records.data(), records.size()) !=
            static_cast<std::int64_t>(records.size()))
            return 0;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* record = records.data() + i * kRecordBytes;
            const auto type = static_cast<unsigned>(ReadLittleEndian(record, 2));
            const std::uint64_t size = ReadLittleEndian(record + 2, 4);
            const std::uint64_t offset =
                static_cast<std::uint64_t>(start) + ReadLittleEndian(record + 6, 4);
            // The offset is tested first, so that end - offset cannot wrap below zero when the
            // size is compared.
            if ((type & kLocationMask) != kInHeap || offset > static_cast<std::uint64_t>(end) ||
                size > static_cast<std::uint64_t>(end) - offset)
                continue;
            if ((type & kTagMask) == kTimeStampTag && size >= 4) {
                if (m_file.ReadAt(static_cast<std::int64_t>(offset), field, sizeof field) ==
                    sizeof field)
                    return ReadLittleEndian(field, 4);
            } else if (IsHeap(type)) {
                const std::uint64_t seconds =
                    FindTimeStamp(static_cast<std::int64_t>(offset),
                                  static_cast<std::int64_t>(offset + size), depth + 1);
                // Zero means that the nested heap gave no time, so the search goes on with the
                // next record.
                if (seconds != 0)
                    return seconds;
            }
        }
        return 0;
    }

private:
    // Looks at the format bits alone: 0x300A masked with 0x3800 gives 0x3000, a heap.
    static bool IsHeap(unsigned type) {
        for (const unsigned format : kHeapFormats) {
            if ((type & kFormatMask) == format)
                return true;
        }
        return false;
    }

    const platform::FileReader& m_file;
    int m_heapsVisited = 0;
};

} // namespace

// Stricter than ReadCrwDateTaken: the signature includes the header length, so only a length of 26
// (0x1A) matches.
bool IsCrw(const platform::FileReader& file) {
    char start[kSignature.size()];
    return file.ReadAt(0, start, sizeof start) == static_cast<std::int64_t>(sizeof start) &&
           std::string_view(start, sizeof start) == kSignature;
}

std::optional<platform::LocalDate> ReadCrwDateTaken(const platform::FileReader& file) {
    unsigned char header[kKindAt + kKind.size()];
    if (file.ReadAt(0, header, sizeof header) != static_cast<std::int64_t>(sizeof header) ||
        header[0] != 'I' || header[1] != 'I' ||
        std::string_view(reinterpret_cast<const char*>(header) + kKindAt, kKind.size()) != kKind)
        return std::nullopt;
    // The root heap runs from the end of the header to the end of the file.
    const auto headerSize = static_cast<std::int64_t>(ReadLittleEndian(header + 2, 4));
    // Keeps the root heap's start from lying past its end; a header that fills the file leaves an
    // empty heap, which yields no date.
    if (headerSize > file.Size())
        return std::nullopt;
    const std::uint64_t seconds = HeapWalk(file).FindTimeStamp(headerSize, file.Size(), 0);
    if (seconds == 0)
        return std::nullopt;
    // The seconds come from four bytes, so the signed 64-bit value cannot turn negative.
    return DateTakenFromClock(static_cast<std::int64_t>(seconds));
}
