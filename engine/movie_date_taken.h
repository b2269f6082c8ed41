// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The day an MP4, M4V, 3GP or QuickTime clip was taken, read from its own boxes, the best
// source first:
// - the QuickTime creation date in `moov/meta` (`keys` and `ilst`), which a phone writes in
//   the local time of the place of shooting with its offset: its date as written, the day the
//   stills taken beside it carry;
// - the creation time in `moov/mvhd`, in UTC, taken in the local time zone;
// - the date in the user data, `moov/udta/©day` or the `©day` of `moov/udta/meta/ilst`, as
//   written;
// - the date in the clip's XMP packet (the top-level `uuid` box of XMP, or `moov/udta/XMP_`),
//   as written.
// nullopt when none holds a usable date.
std::optional<platform::LocalDate> ReadMovieDateTaken(const platform::FileReader& file);
