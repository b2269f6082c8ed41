// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <optional>
#include <string_view>

// The day of a PNG's "Creation Time" text, which the metadata library does not read: a `tEXt`
// or uncompressed `iTXt` chunk of that keyword, in the RFC 1123 form the format suggests
// ("Sat, 07 Apr 2015 10:00:00 +0000") or in ISO 8601 or Exif's form, the day as written.
// Found in the copy of the PNG's metadata chunks that CopyPngMetadata makes.
std::optional<platform::LocalDate> FindPngCreationDate(std::string_view metadataCopy);

// The day of a date in the RFC 1123 form, its weekday optional, as written.
std::optional<platform::LocalDate> ParseRfc1123Date(std::string_view text);
