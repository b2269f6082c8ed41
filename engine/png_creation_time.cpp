// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/png_creation_time.h"

#include "engine/date_taken_text.h"
#include "engine/date_words.h"
#include "engine/iso_boxes.h"

#include <string>

namespace {

// Finds the creation date in a PNG's text chunks. FindPngCreationDate steps from chunk to chunk
// and CreationText takes the text out of one that has the right keyword. That text goes to
// ParseDateTakenText first and to ParseRfc1123Date if that finds no date; the first date found
// ends the walk.
constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kChunkCheckBytes = 4;
// The explicit length keeps the closing NUL in the view, so a longer keyword that begins the same
// way does not match.
constexpr std::string_view kKeyword("Creation Time\0", 14);

// The text of a `tEXt` chunk's data of the keyword, or of an `iTXt` chunk's that is not
// compressed; empty for another chunk.
std::string_view CreationText(std::string_view type, std::string_view data) {
    if (!data.starts_with(kKeyword))
        return {};
    data.remove_prefix(kKeyword.size());
    if (type == "tEXt")
        return data;
    if (type != "iTXt" || data.size() < 2 || data[0] != '\0')
        return {};
    // The compression flag and method, then the language tag and the translated keyword,
    // each ended by a NUL.
    data.remove_prefix(2);
    for (int field = 0; field < 2; ++field) {
        const std::size_t end = data.find('\0');
        if (end == std::string_view::npos)
            return {};
        data.remove_prefix(end + 1);
    }
    return data;
}

} // namespace

std::optional<platform::LocalDate> ParseRfc1123Date(std::string_view text) {
    std::string_view words[6];
    const std::size_t count = SplitWords(text, words);
    if (count > std::size(words) || count < 3)
        return std::nullopt;
    // The weekday is optional: "Sun, 06 Nov 1994" starts its day at word 1, "06 Nov 1994" at word
    // 0.
    const std::size_t first = words[0].ends_with(',') ? 1 : 0;
    if (count < first + 3)
        return std::nullopt;
    return DateTakenFromDay(WholeNumber(words[first + 2], 4), MonthNumber(words[first + 1]),
                            WholeNumber(words[first], 2));
}

std::optional<platform::LocalDate> FindPngCreationDate(std::string_view metadataCopy) {
    std::size_t offset = kSignatureBytes;
    // Comparing the offset first keeps the unsigned subtraction from wrapping when the data is
    // shorter than the signature.
    while (offset <= metadataCopy.size() &&
           metadataCopy.size() - offset >= kChunkHeaderBytes + kChunkCheckBytes) {
        const auto* header = reinterpret_cast<const unsigned char*>(metadataCopy.data() + offset);
        const std::uint64_t length = ReadBigEndian(header, 4);
        // The loop condition left at least 12 bytes, so this cannot wrap; a length past the end
        // stops the search.
        if (length > metadataCopy.size() - offset - kChunkHeaderBytes - kChunkCheckBytes)
            return std::nullopt;
        const std::string_view type = metadataCopy.substr(offset + 4, 4);
        const std::string_view text =
            CreationText(type, metadataCopy.substr(offset + kChunkHeaderBytes,
                                                   static_cast<std::size_t>(length)));
        if (!text.empty()) {
            if (std::optional<platform::LocalDate> date = ParseDateTakenText(text))
                return date;
            if (std::optional<platform::LocalDate> date = ParseRfc1123Date(text))
                return date;
        }
        // A chunk with 20 bytes of data moves the offset by 8 + 20 + 4 = 32.
        offset += kChunkHeaderBytes + static_cast<std::size_t>(length) + kChunkCheckBytes;
    }
    return std::nullopt;
}
