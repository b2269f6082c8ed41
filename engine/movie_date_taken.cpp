// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/movie_date_taken.h"

#include "engine/date_taken_text.h"
#include "engine/iso_boxes.h"
#include "engine/movie_creation_time.h"
#include "engine/xmp_date_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kCreationDateKey = "com.apple.quicktime.creationdate";
constexpr std::string_view kDayType("\xA9"
                                    "day",
                                    4);
constexpr std::string_view
    kXmpUuid("\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);
// Far more than the keys of a real clip take; a larger `keys` box is not read.
constexpr std::int64_t kMaxKeysBytes = std::int64_t{64} * 1024;
// Longer than any date text.
constexpr std::int64_t kMaxDateBytes = 64;
// The most of an XMP packet scanned; a clip's is a few KiB.
constexpr std::int64_t kMaxXmpBytes = std::int64_t{1024} * 1024;

// The body of the box, when it is no larger than the most given; empty otherwise.
std::string BodyOf(const platform::FileReader& file, const IsoBox& box, std::int64_t most) {
    std::string body;
    if (box.BodySize() <= most)
        file.AppendAt(box.bodyStart, static_cast<std::size_t>(box.BodySize()), body);
    return body;
}

// Where the boxes inside a `meta` begin: ISO's `meta` has a version and flags before them,
// QuickTime's has none, so its first four bytes are the size of its first box, never 0.
std::int64_t MetaChildrenStart(const platform::FileReader& file, const IsoBox& meta) {
    unsigned char start[4] = {1, 1, 1, 1};
    if (file.ReadAt(meta.bodyStart, start, sizeof start) == sizeof start &&
        ReadBigEndian(start, sizeof start) == 0)
        return meta.bodyStart + 4;
    return meta.bodyStart;
}

// The text in the `data` box inside the box of a metadata list: its type and locale, then
// the text.
std::string ListItemText(IsoBoxWalk& walk, const platform::FileReader& file, const IsoBox& item) {
    IsoBox data;
    if (!walk.FindBox(item.bodyStart, item.end, "data", data))
        return {};
    const std::string body = BodyOf(file, data, kMaxDateBytes + 8);
    return body.size() > 8 ? body.substr(8) : std::string();
}

// The index, counted from 1, of the creation date among the entries of a `keys` box; 0 when
// it names none.
std::uint64_t CreationDateIndex(const std::string& keys) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(keys.data());
    if (keys.size() < 8)
        return 0;
    const std::uint64_t count = ReadBigEndian(bytes + 4, 4);
    std::size_t at = 8;
    for (std::uint64_t index = 1; index <= count && keys.size() - at >= 8; ++index) {
        const std::uint64_t size = ReadBigEndian(bytes + at, 4);
        if (size < 8 || size > keys.size() - at)
            return 0;
        if (keys.compare(at + 4, 4, "mdta") == 0 &&
            std::string_view(keys).substr(at + 8, static_cast<std::size_t>(size) - 8) ==
                kCreationDateKey)
            return index;
        at += static_cast<std::size_t>(size);
    }
    return 0;
}

std::optional<platform::LocalDate>
KeysCreationDate(IsoBoxWalk& walk, const platform::FileReader& file, const IsoBox& movie) {
    IsoBox meta;
    IsoBox keys;
    IsoBox list;
    if (!walk.FindBox(movie.bodyStart, movie.end, "meta", meta))
        return std::nullopt;
    const std::int64_t children = MetaChildrenStart(file, meta);
    if (!walk.FindBox(children, meta.end, "keys", keys) ||
        !walk.FindBox(children, meta.end, "ilst", list))
        return std::nullopt;
    const std::uint64_t index = CreationDateIndex(BodyOf(file, keys, kMaxKeysBytes));
    if (index == 0)
        return std::nullopt;
    IsoBox item;
    for (std::int64_t offset = list.bodyStart; walk.ReadBox(offset, list.end, item);
         offset = item.end) {
        const auto* type = reinterpret_cast<const unsigned char*>(item.type.data());
        if (ReadBigEndian(type, 4) == index)
            return ParseDateTakenText(ListItemText(walk, file, item));
    }
    return std::nullopt;
}

// `©day` in the user data: QuickTime's text of its size, language and characters, or a
// metadata list's `data` box.
std::optional<platform::LocalDate> UserDataDate(IsoBoxWalk& walk, const platform::FileReader& file,
                                                const IsoBox& userData) {
    IsoBox day;
    if (walk.FindBox(userData.bodyStart, userData.end, kDayType, day)) {
        if (std::optional<platform::LocalDate> date =
                ParseDateTakenText(ListItemText(walk, file, day)))
            return date;
        const std::string body = BodyOf(file, day, kMaxDateBytes + 4);
        if (body.size() > 4)
            return ParseDateTakenText(std::string_view(body).substr(4));
    }
    IsoBox meta;
    IsoBox list;
    if (walk.FindBox(userData.bodyStart, userData.end, "meta", meta) &&
        walk.FindBox(MetaChildrenStart(file, meta), meta.end, "ilst", list) &&
        walk.FindBox(list.bodyStart, list.end, kDayType, day))
        return ParseDateTakenText(ListItemText(walk, file, day));
    return std::nullopt;
}

// The XMP packet of the clip: `moov/udta/XMP_`, or a top-level `uuid` box of XMP.
std::optional<platform::LocalDate> XmpDate(IsoBoxWalk& walk, const platform::FileReader& file,
                                           const IsoBox* userData) {
    IsoBox box;
    if (userData != nullptr && walk.FindBox(userData->bodyStart, userData->end, "XMP_", box)) {
        if (std::optional<platform::LocalDate> date =
                ReadXmpDateTaken(BodyOf(file, box, kMaxXmpBytes)))
            return date;
    }
    for (std::int64_t offset = 0; walk.ReadBox(offset, file.Size(), box); offset = box.end) {
        if (box.TypeText() != "uuid" || box.BodySize() < 16)
            continue;
        std::string body = BodyOf(file, box, kMaxXmpBytes);
        if (body.size() >= 16 && std::string_view(body).substr(0, 16) == kXmpUuid)
            return ReadXmpDateTaken(std::string_view(body).substr(16));
    }
    return std::nullopt;
}

} // namespace

std::optional<platform::LocalDate> ReadMovieDateTaken(const platform::FileReader& file) {
    IsoBoxWalk walk(file);
    IsoBox movie;
    const bool hasMovie = walk.FindBox(0, file.Size(), "moov", movie);
    if (hasMovie) {
        if (std::optional<platform::LocalDate> date = KeysCreationDate(walk, file, movie))
            return date;
    }
    if (const std::optional<std::int64_t> created = ReadMovieCreationTime(file)) {
        if (std::optional<platform::LocalDate> date = DateTakenFromUtc(*created))
            return date;
    }
    IsoBox userData;
    const bool hasUserData = hasMovie && walk.FindBox(movie.bodyStart, movie.end, "udta", userData);
    if (hasUserData) {
        if (std::optional<platform::LocalDate> date = UserDataDate(walk, file, userData))
            return date;
    }
    return XmpDate(walk, file, hasUserData ? &userData : nullptr);
}
