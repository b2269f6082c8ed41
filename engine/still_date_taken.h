// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/date_taken.h"
#include "engine/movie_creation_time.h"
#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The date-taken reader of the stills the metadata library reads (JPEG, HEIF, AVIF, CR3,
// TIFF-based raw files, PNG, WebP, RAF...), in builds that have the library; in the others it
// reads none. It is never handed a clip: the date-taken reader keeps every RIFF file but a WebP,
// and Matroska and Windows Media files, from the library, which can spin for minutes on a
// damaged one.

// Prepares the library. Called once, before any read.
void InitStillDateReader();

// The day the still was taken, the kind its first box tells (IsoMediaKindOf) given: its Exif,
// IPTC and XMP dates, and a PNG without them by its "Creation Time" text. nullopt when it holds
// no usable date or this build reads none.
std::optional<platform::LocalDate> ReadStillDateTaken(const platform::FileReader& file,
                                                      IsoMediaKind kind);
