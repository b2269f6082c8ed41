// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken reader: our own readers for clips and Canon CRW, the metadata library's for
// the other stills where the build has it.

#include "engine/date_taken.h"

#include "engine/clip_date.h"
#include "engine/crw_date_taken.h"
#include "engine/date_taken_extensions.h"
#include "engine/movie_creation_time.h"
#include "engine/movie_date_taken.h"
#include "engine/still_date_taken.h"
#include "platform/ascii_case.h"
#include "platform/translated_text.h"

#include <mutex>
#include <span>
#include <string>

namespace {

// The extensions in upper case, as a person reads them, between commas.
std::u16string JoinedExtensions(std::span<const std::u16string_view> extensions) {
    std::u16string joined;
    for (const std::u16string_view extension : extensions) {
        if (!joined.empty())
            joined.append(u", ");
        for (const char16_t unit : extension)
            joined.push_back(platform::ToUpperAscii(unit));
    }
    return joined;
}

} // namespace

void InitDateTakenReader() {
    static std::once_flag once;
    std::call_once(once, InitStillDateReader);
}

std::u16string DateTakenKinds() {
    const std::u16string clips = JoinedExtensions(kDateTakenClipExtensions);
    if (ReadsPhotoDates())
        return platform::FillText(
            platform::TranslateText("Engine", "Reads the dates of photos (%1) and clips (%2)."),
            {JoinedExtensions(kDateTakenPhotoExtensions), clips});
    return platform::FillText(
        platform::TranslateText("Engine",
                                "Reads the dates of clips (%1) and Canon CRW photos only: this "
                                "build has no metadata library (exiv2) for the other photos, "
                                "which keep their file time."),
        {clips});
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view path) {
    const platform::FileReader file(path);
    if (!file.IsOpen())
        return std::nullopt;
    const IsoMediaKind kind = IsoMediaKindOf(file);
    if (kind == IsoMediaKind::Movie)
        return ReadMovieDateTaken(file);
    if (kind == IsoMediaKind::Other) {
        // Clips whose containers the metadata library reads no date from, or only after far
        // more than it needs; every RIFF file but a WebP and every Windows Media file stays here,
        // as the library can spin for minutes on a damaged one.
        if (const ClipKind clip = ClipKindOf(file); clip != ClipKind::None)
            return ReadClipDate(file, clip);
        if (IsCrw(file))
            return ReadCrwDateTaken(file);
    }
    return ReadStillDateTaken(file, kind);
}
