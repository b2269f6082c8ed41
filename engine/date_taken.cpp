// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken reader: our own readers for clips and Canon CRW, the metadata library's for
// the other stills where the build has it.

#include "engine/date_taken.h"

#include "engine/crw_date_taken.h"
#include "engine/movie_creation_time.h"
#include "engine/movie_date_taken.h"
#include "engine/still_date_taken.h"

#include <mutex>

void InitDateTakenReader() {
    static std::once_flag once;
    std::call_once(once, InitStillDateReader);
}

std::u16string_view DateTakenKinds() {
    if (ReadsPhotoDates())
        return u"Reads the dates of photos (JPEG, HEIF, AVIF, TIFF and the raw files built on it, "
               u"CR2, CR3, CRW, RAF, PNG, WebP and more) and clips (MP4, MOV, 3GP, M4V).";
    return u"Reads the dates of clips (MP4, MOV, 3GP, M4V) and Canon CRW photos only: this build "
           u"has no metadata library (exiv2) for the other photos, which keep their file time.";
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view path) {
    const platform::FileReader file(path);
    if (!file.IsOpen())
        return std::nullopt;
    const IsoMediaKind kind = IsoMediaKindOf(file);
    if (kind == IsoMediaKind::Movie)
        return ReadMovieDateTaken(file);
    if (IsCrw(file))
        return ReadCrwDateTaken(file);
    return ReadStillDateTaken(file, kind);
}
