// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The clips whose containers our own readers take, and only they, never the metadata library:
// AVI, Matroska and WebM, Windows Media, raw DV and AVCHD transport streams. The kind is told by
// the file's first bytes, whatever its name.

enum class ClipKind {
    None, // not one of these
    Avi,
    OtherRiff, // WAV, other RIFF files but WebP, and files that begin like them: no date
    Matroska,
    Asf,
    Dv,
    TransportStream,
};

ClipKind ClipKindOf(const platform::FileReader& file);

// The day the clip of the kind was recorded, as the camera's clock showed it: a date kept in
// UTC is converted to local time, a date kept as the camera's own clock is taken as written.
// nullopt when the clip gives none.
std::optional<platform::LocalDate> ReadClipDate(const platform::FileReader& file, ClipKind kind);
