// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <optional>
#include <string_view>

// The date texts of an XMP packet, found by our own scan of its text where the metadata
// library is not at hand (a clip's packet, and every packet in builds without the library).
// Properties are named by their usual prefixes, as every writer of dates taken names them.

// The day of the first of the date properties of a clip's packet that holds a usable date, the
// best first (xmp:CreateDate, exif:DateTimeOriginal, photoshop:DateCreated, xmpDM:shotDate),
// in either form a simple property takes: an attribute, or an element of its own.
std::optional<platform::LocalDate> ReadXmpDateTaken(std::string_view packet);

// The text of the one property, in either form; empty when the packet does not hold it.
std::string_view XmpPropertyText(std::string_view packet, std::string_view name);
