// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/asf_creation_date.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"

#include <algorithm>
#include <cstring>

namespace {

// The objects' GUIDs as they stand in the file.
constexpr unsigned char kHeaderObject[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr unsigned char kFilePropertiesObject[16] = {
    0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// An object's GUID and 64-bit size.
constexpr std::int64_t kObjectHeaderBytes = 24;
// The Header Object's count of objects and two reserved bytes, before its first object.
constexpr std::int64_t kHeaderFieldsBytes = 6;
// In the File Properties Object's data: the file's GUID and size before the creation date.
constexpr std::int64_t kCreationDateAt = 24;
// Far more objects than a real header holds.
constexpr int kMaxObjectsVisited = 1024;
// From 1601-01-01, where the date counts from, to 1970-01-01.
constexpr std::int64_t kSecondsFrom1970To1601 = -11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

} // namespace

bool IsAsf(const platform::FileReader& file) {
    // The first half of the GUID, as the check before this reader had it: a file that begins
    // with it is kept from the metadata library, whose reader of these files reads to their end.
    unsigned char start[8];
    return file.ReadAt(0, start, sizeof start) == sizeof start &&
           std::memcmp(start, kHeaderObject, sizeof start) == 0;
}

std::optional<std::int64_t> ReadAsfCreationDate(const platform::FileReader& file) {
    unsigned char header[kObjectHeaderBytes];
    if (file.ReadAt(0, header, sizeof header) != kObjectHeaderBytes ||
        std::memcmp(header, kHeaderObject, sizeof kHeaderObject) != 0)
        return std::nullopt;
    // A header that runs past the file, as in a clip cut short, counts to its end.
    const auto end = static_cast<std::int64_t>(
        std::min(ReadLittleEndian(header + 16, 8), static_cast<std::uint64_t>(file.Size())));
    std::int64_t offset = kObjectHeaderBytes + kHeaderFieldsBytes;
    for (int visited = 0; visited < kMaxObjectsVisited && end - offset >= kObjectHeaderBytes;
         ++visited) {
        unsigned char object[kObjectHeaderBytes + kCreationDateAt + 8];
        const std::int64_t count = file.ReadAt(offset, object, sizeof object);
        if (count < kObjectHeaderBytes)
            return std::nullopt;
        const std::uint64_t size = ReadLittleEndian(object + 16, 8);
        if (size < static_cast<std::uint64_t>(kObjectHeaderBytes) ||
            size > static_cast<std::uint64_t>(end - offset))
            return std::nullopt;
        if (std::memcmp(object, kFilePropertiesObject, sizeof kFilePropertiesObject) == 0) {
            if (size < sizeof object || count < static_cast<std::int64_t>(sizeof object))
                return std::nullopt;
            const std::uint64_t ticks =
                ReadLittleEndian(object + kObjectHeaderBytes + kCreationDateAt, 8);
            if (ticks == 0 || ticks > static_cast<std::uint64_t>(INT64_MAX))
                return std::nullopt;
            return SecondsSince1970(static_cast<std::int64_t>(ticks), kTicksPerSecond,
                                    kSecondsFrom1970To1601);
        }
        offset += static_cast<std::int64_t>(size);
    }
    return std::nullopt;
}
