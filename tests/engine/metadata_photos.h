// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine_test {

// Metadata keys in exiv2's names with their texts, such as
// {"Exif.Photo.DateTimeOriginal", "2013:05:04 21:30:00"}.
using MetadataTexts = std::vector<std::pair<std::string, std::string>>;

// The bytes of a small JPEG with the Exif, XMP and IPTC texts written into it by exiv2.
std::string JpegWithMetadata(const MetadataTexts& exif, const MetadataTexts& xmp,
                             const MetadataTexts& iptc = {});

} // namespace engine_test
