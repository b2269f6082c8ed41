// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/avi_recording_date.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"
#include "engine/date_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// "RIFF", the size of what follows, "AVI ".
constexpr std::int64_t kHeaderBytes = 12;
// A chunk's type and the size of its data, which is padded to an even count.
constexpr std::int64_t kChunkHeaderBytes = 8;
// A list's type after its chunk header.
constexpr std::int64_t kListTypeBytes = 4;
// Far more chunks than the header lists and the top level of a real AVI hold together; the
// frames of a file without an index can come as top-level chunks, which the budget cuts short.
constexpr int kMaxChunksVisited = 4096;
// Longer than any date text a camera writes.
constexpr std::int64_t kMaxDateTextBytes = 64;

struct Chunk {
    std::array<char, 4> type{};
    std::int64_t dataStart = 0;
    std::int64_t end = 0; // after the padding

    std::string_view TypeText() const { return {type.data(), type.size()}; }
};

class ChunkWalk {
public:
    explicit ChunkWalk(const platform::FileReader& file) : m_file(file) {}

    // The chunk at the offset, which must end by the limit; a last chunk that lacks its padding
    // byte still counts.
    bool ReadChunk(std::int64_t offset, std::int64_t limit, Chunk& chunk) {
        if (++m_visited > kMaxChunksVisited || limit - offset < kChunkHeaderBytes)
            return false;
        unsigned char header[kChunkHeaderBytes];
        if (m_file.ReadAt(offset, header, sizeof header) != kChunkHeaderBytes)
            return false;
        const auto size = static_cast<std::int64_t>(ReadLittleEndian(header + 4, 4));
        if (size > limit - offset - kChunkHeaderBytes)
            return false;
        std::memcpy(chunk.type.data(), header, chunk.type.size());
        chunk.dataStart = offset + kChunkHeaderBytes;
        chunk.end = std::min(chunk.dataStart + size + (size & 1), limit);
        return true;
    }

    // The list type of a `LIST` chunk; empty for another chunk or one too short.
    std::string ListType(const Chunk& chunk) {
        char type[kListTypeBytes];
        if (chunk.TypeText() != "LIST" || chunk.end - chunk.dataStart < kListTypeBytes ||
            m_file.ReadAt(chunk.dataStart, type, sizeof type) != kListTypeBytes)
            return {};
        return {type, sizeof type};
    }

    // The day of the chunk's text, read by the parser given.
    template <typename Parse>
    std::optional<platform::LocalDate> TextDate(const Chunk& chunk, Parse parse) {
        char text[kMaxDateTextBytes];
        const std::int64_t wanted = std::min(chunk.end - chunk.dataStart, kMaxDateTextBytes);
        const std::int64_t count =
            m_file.ReadAt(chunk.dataStart, text, static_cast<std::size_t>(wanted));
        if (count <= 0)
            return std::nullopt;
        return parse(std::string_view(text, static_cast<std::size_t>(count)));
    }

    // The date of the first chunk of the type among those in the list's data.
    template <typename Parse>
    std::optional<platform::LocalDate> DateInList(const Chunk& list, std::string_view type,
                                                  Parse parse) {
        Chunk chunk;
        for (std::int64_t offset = list.dataStart + kListTypeBytes;
             ReadChunk(offset, list.end, chunk); offset = chunk.end) {
            if (chunk.TypeText() == type) {
                if (std::optional<platform::LocalDate> date = TextDate(chunk, parse))
                    return date;
            }
        }
        return std::nullopt;
    }

private:
    const platform::FileReader& m_file;
    int m_visited = 0;
};

// The text up to its first NUL, without the spaces and line ends around it.
std::string_view Trimmed(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<platform::LocalDate> CreationDate(std::string_view text) {
    return ParseDateTakenText(Trimmed(text));
}

} // namespace

bool IsAvi(const platform::FileReader& file) {
    char header[kHeaderBytes];
    return file.ReadAt(0, header, sizeof header) == kHeaderBytes &&
           std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "AVI ", 4) == 0;
}

std::optional<platform::LocalDate> ParseAviDateText(std::string_view text) {
    text = Trimmed(text);
    // Exif's form, or with slashes for its colons, as some cameras write it.
    std::string withColons(text.substr(0, std::min<std::size_t>(text.size(), 10)));
    std::ranges::replace(withColons, '/', ':');
    withColons.append(text.substr(withColons.size()));
    if (std::optional<platform::LocalDate> date = ParseDateTakenText(withColons))
        return date;
    // The form of C's asctime: weekday, month, day, time of day, year.
    std::string_view words[5];
    if (SplitWords(text, words) != std::size(words) || words[3].find(':') == std::string_view::npos)
        return std::nullopt;
    return DateTakenFromDay(WholeNumber(words[4], 4), MonthNumber(words[1]),
                            WholeNumber(words[2], 2));
}

std::optional<platform::LocalDate> ReadAviRecordingDate(const platform::FileReader& file) {
    if (!IsAvi(file))
        return std::nullopt;
    unsigned char size[4];
    if (file.ReadAt(4, size, sizeof size) != sizeof size)
        return std::nullopt;
    // A RIFF size that runs past the file, as in a clip cut short, counts to its end.
    const std::int64_t end =
        std::min(file.Size(), static_cast<std::int64_t>(ReadLittleEndian(size, 4)) + 8);
    ChunkWalk walk(file);
    std::optional<platform::LocalDate> created;
    Chunk chunk;
    for (std::int64_t offset = kHeaderBytes; walk.ReadChunk(offset, end, chunk);
         offset = chunk.end) {
        const std::string list = walk.ListType(chunk);
        if (list == "hdrl") {
            if (std::optional<platform::LocalDate> date =
                    walk.DateInList(chunk, "IDIT", ParseAviDateText))
                return date;
        } else if (list == "INFO" && !created) {
            created = walk.DateInList(chunk, "ICRD", CreationDate);
        }
    }
    return created;
}
