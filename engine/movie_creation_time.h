// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <optional>

// The creation time of an MP4, M4V, 3GP or QuickTime movie, read from its own boxes.

enum class IsoMediaKind {
    Other, // not an ISO base media or QuickTime file
    Still, // HEIF, AVIF or CR3: its date lies in its Exif or XMP
    Movie,
};

// What the file's first box says it is, whatever its size field: the major brand of its
// `ftyp`, or a QuickTime movie that begins with one of the boxes such movies begin with.
IsoMediaKind IsoMediaKindOf(const platform::FileReader& file);

// The creation time in `moov/mvhd`, in seconds since 1970 UTC; nullopt when the movie has
// none, leaves it unset (0), or its boxes do not fit together.
std::optional<std::int64_t> ReadMovieCreationTime(const platform::FileReader& file);
