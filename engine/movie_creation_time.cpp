// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "engine/iso_boxes.h"

#include <cstdint>
#include <string_view>

namespace {

// Brands of the formats that put a still image in ISO base media boxes.
constexpr std::string_view kStillBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx",
                                             "mif1", "msf1", "avif", "avis", "crx "};
// Boxes a QuickTime movie written before `ftyp` existed may begin with.
constexpr std::string_view kQuickTimeFirstBoxes[] = {"moov", "mdat", "wide",
                                                     "free", "skip", "pnot"};
// From 1904-01-01, where both formats count from, to 1970-01-01.
constexpr std::int64_t kSecondsFrom1904To1970 = 2082844800;

bool IsOneOf(std::string_view type, const auto& types) {
    for (const std::string_view candidate : types) {
        if (type == candidate)
            return true;
    }
    return false;
}

} // namespace

IsoMediaKind IsoMediaKindOf(const platform::FileReader& file) {
    // The sizes are left to the walk: a movie whose first box lies about its size is still a
    // movie, and must not reach the library as something else.
    char head[12];
    if (file.ReadAt(0, head, sizeof head) != static_cast<std::int64_t>(sizeof head))
        return IsoMediaKind::Other;
    const std::string_view firstType(head + 4, 4);
    if (firstType == "ftyp")
        return IsOneOf(std::string_view(head + 8, 4), kStillBrands) ? IsoMediaKind::Still
                                                                    : IsoMediaKind::Movie;
    return IsOneOf(firstType, kQuickTimeFirstBoxes) ? IsoMediaKind::Movie : IsoMediaKind::Other;
}

std::optional<std::int64_t> ReadMovieCreationTime(const platform::FileReader& file) {
    IsoBoxWalk walk(file);
    IsoBox movie;
    IsoBox header;
    if (!walk.FindBox(0, file.Size(), "moov", movie) ||
        !walk.FindBox(movie.bodyStart, movie.end, "mvhd", header))
        return std::nullopt;
    // Version and flags, then the creation time: 32 bits in version 0, 64 in version 1.
    unsigned char fields[12];
    const std::int64_t available = header.end - header.bodyStart;
    if (available < 8 || file.ReadAt(header.bodyStart, fields, 8) != 8)
        return std::nullopt;
    std::uint64_t created = 0;
    if (fields[0] == 0) {
        created = ReadBigEndian(fields + 4, 4);
    } else if (fields[0] == 1) {
        if (available < 12 || file.ReadAt(header.bodyStart + 4, fields + 4, 8) != 8)
            return std::nullopt;
        created = ReadBigEndian(fields + 4, 8);
    } else {
        return std::nullopt;
    }
    // 0 stands for a time never set; the top bit would make no time a calendar holds.
    if (created == 0 || created > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(created) - kSecondsFrom1904To1970;
}
