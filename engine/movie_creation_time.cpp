// Our own reader for movies, because the metadata library cannot be trusted with them: the
// exiv2 0.27.6 of Debian sends MP4, M4V and 3GP files to its BMFF reader, which finds no date
// in them, and reads a QuickTime movie whose `moov` follows its `mdat` (the layout cameras
// write) from end to end. This one reads box headers only and never a box's body but the few
// bytes of `mvhd` it needs, so a clip of any size costs a few dozen small reads.
//
// Some cameras write their local time into `mvhd`, although both formats define it as UTC;
// we follow the formats and convert it from UTC, as the players and file browsers that show
// the same date do.

#include "engine/movie_creation_time.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// Far more boxes than a real movie has at its top level and in its `moov`, so that a file of
// countless tiny boxes ends the walk early.
constexpr int kMaxBoxesVisited = 4096;
// Brands of the formats that put a still image in ISO base media boxes.
constexpr std::string_view kStillBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx",
                                             "mif1", "msf1", "avif", "avis", "crx "};
// Boxes a QuickTime movie written before `ftyp` existed may begin with.
constexpr std::string_view kQuickTimeFirstBoxes[] = {"moov", "mdat", "wide",
                                                     "free", "skip", "pnot"};
// From 1904-01-01, where both formats count from, to 1970-01-01.
constexpr std::int64_t kSecondsFrom1904To1970 = 2082844800;

std::uint64_t BigEndian(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

struct Box {
    std::array<char, 4> type{};
    std::int64_t bodyStart = 0;
    std::int64_t end = 0;

    std::string_view typeText() const { return {type.data(), type.size()}; }
};

// The walk over boxes: each box header read counts against one budget for the whole file.
class BoxWalk {
public:
    explicit BoxWalk(const platform::FileReader& file) : m_file(file) {}

    // Reads the header of the box at the offset, which must end by the limit (the end of the
    // box holding it, or of the file); false when there is none or it does not fit.
    bool readBox(std::int64_t offset, std::int64_t limit, Box& box) {
        if (++m_boxesVisited > kMaxBoxesVisited || limit - offset < 8)
            return false;
        unsigned char header[16];
        const std::int64_t count = m_file.readAt(offset, header, sizeof header);
        if (count < 8)
            return false;
        std::int64_t headerSize = 8;
        std::uint64_t size = BigEndian(header, 4);
        if (size == 1) {
            // A 64-bit size follows the type.
            if (count < 16)
                return false;
            headerSize = 16;
            size = BigEndian(header + 8, 8);
        } else if (size == 0) {
            // The box runs to the end of what holds it.
            size = static_cast<std::uint64_t>(limit - offset);
        }
        if (size < static_cast<std::uint64_t>(headerSize) ||
            size > static_cast<std::uint64_t>(limit - offset))
            return false;
        for (std::size_t i = 0; i < box.type.size(); ++i)
            box.type[i] = static_cast<char>(header[4 + i]);
        box.bodyStart = offset + headerSize;
        box.end = offset + static_cast<std::int64_t>(size);
        return true;
    }

    // The first box of the type among those from the offset to the limit.
    bool findBox(std::int64_t offset, std::int64_t limit, std::string_view type, Box& box) {
        while (readBox(offset, limit, box)) {
            if (box.typeText() == type)
                return true;
            offset = box.end;
        }
        return false;
    }

private:
    const platform::FileReader& m_file;
    int m_boxesVisited = 0;
};

bool IsOneOf(std::string_view type, const auto& types) {
    for (const std::string_view candidate : types) {
        if (type == candidate)
            return true;
    }
    return false;
}

} // namespace

IsoMediaKind IsoMediaKindOf(const platform::FileReader& file) {
    BoxWalk walk(file);
    Box first;
    if (!walk.readBox(0, file.size(), first))
        return IsoMediaKind::Other;
    if (first.typeText() != "ftyp")
        return IsOneOf(first.typeText(), kQuickTimeFirstBoxes) ? IsoMediaKind::Movie
                                                               : IsoMediaKind::Other;
    std::array<char, 4> brand{};
    if (first.end - first.bodyStart < 4 ||
        file.readAt(first.bodyStart, brand.data(), brand.size()) != 4)
        return IsoMediaKind::Other;
    return IsOneOf(std::string_view(brand.data(), brand.size()), kStillBrands)
               ? IsoMediaKind::Still
               : IsoMediaKind::Movie;
}

std::optional<std::int64_t> ReadMovieCreationTime(const platform::FileReader& file) {
    BoxWalk walk(file);
    Box movie;
    Box header;
    if (!walk.findBox(0, file.size(), "moov", movie) ||
        !walk.findBox(movie.bodyStart, movie.end, "mvhd", header))
        return std::nullopt;
    // Version and flags, then the creation time: 32 bits in version 0, 64 in version 1.
    unsigned char fields[12];
    const std::int64_t available = header.end - header.bodyStart;
    if (available < 8 || file.readAt(header.bodyStart, fields, 8) != 8)
        return std::nullopt;
    std::uint64_t created = 0;
    if (fields[0] == 0) {
        created = BigEndian(fields + 4, 4);
    } else if (fields[0] == 1) {
        if (available < 12 || file.readAt(header.bodyStart + 4, fields + 4, 8) != 8)
            return std::nullopt;
        created = BigEndian(fields + 4, 8);
    } else {
        return std::nullopt;
    }
    // 0 stands for a time never set; the top bit would make no time a calendar holds.
    if (created == 0 || created > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(created) - kSecondsFrom1904To1970;
}
