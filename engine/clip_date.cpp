// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/clip_date.h"

#include "engine/asf_creation_date.h"
#include "engine/avchd_recording_date.h"
#include "engine/avi_recording_date.h"
#include "engine/date_taken_text.h"
#include "engine/dv_recording_date.h"
#include "engine/matroska_date.h"

#include <cstring>

namespace {

std::optional<platform::LocalDate> FromUtc(std::optional<std::int64_t> seconds) {
    return seconds ? DateTakenFromUtc(*seconds) : std::nullopt;
}

} // namespace

ClipKind ClipKindOf(const platform::FileReader& file) {
    unsigned char head[12] = {};
    const std::int64_t count = file.ReadAt(0, head, sizeof head);
    if (count < static_cast<std::int64_t>(sizeof head))
        return ClipKind::None;
    // exiv2 takes every file that begins with "RI" for a RIFF movie, and can spend minutes on
    // one whose chunks are damaged: only a WebP, whose chunks our own reader copies, goes on.
    if (std::memcmp(head, "RI", 2) == 0) {
        if (IsAvi(file))
            return ClipKind::Avi;
        return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0
                   ? ClipKind::None
                   : ClipKind::OtherRiff;
    }
    if (IsMatroska(file))
        return ClipKind::Matroska;
    if (IsAsf(file))
        return ClipKind::Asf;
    // The first bytes rule out the last two kinds for nearly every other file before more is
    // read: a packet's sync byte, or a DIF header block's section type and sequence.
    constexpr unsigned char kSyncByte = 0x47;
    if ((head[0] == kSyncByte || head[4] == kSyncByte) && IsTransportStream(file))
        return ClipKind::TransportStream;
    if ((head[0] >> 5) == 0 && (head[1] >> 4) == 0 && head[2] == 0 && IsDv(file))
        return ClipKind::Dv;
    return ClipKind::None;
}

std::optional<platform::LocalDate> ReadClipDate(const platform::FileReader& file, ClipKind kind) {
    switch (kind) {
    case ClipKind::Avi:
        return ReadAviRecordingDate(file);
    case ClipKind::Matroska:
        return FromUtc(ReadMatroskaDate(file));
    case ClipKind::Asf:
        return FromUtc(ReadAsfCreationDate(file));
    case ClipKind::Dv:
        return ReadDvRecordingDate(file);
    case ClipKind::TransportStream:
        return ReadAvchdRecordingDate(file);
    case ClipKind::None:
    case ClipKind::OtherRiff:
        break;
    }
    return std::nullopt;
}
