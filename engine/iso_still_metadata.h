// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <string>

// The metadata of a HEIF, AVIF or CR3 still, taken from its boxes by our own bounded reader, so
// that the metadata library is handed these few bytes and never the file's boxes.

// The most bytes taken for one payload; a payload that is larger is left out.
constexpr std::int64_t kMaxIsoMetadataBytes = std::int64_t{4} * 1024 * 1024;

struct IsoStillMetadata {
    // TIFF streams: a HEIF's Exif item, or a CR3's first directory (`CMT1`), whose first
    // directory is the image's and points to the Exif directory.
    std::string imageExif;
    // A CR3's Exif directory (`CMT2`), the first directory of its own TIFF stream.
    std::string photoExif;
    // The XMP packet: a HEIF's item of type application/rdf+xml, or a CR3's XMP box.
    std::string xmp;
};

// What of the three the file holds; the ones it lacks, or whose boxes do not fit together,
// stay empty.
IsoStillMetadata ReadIsoStillMetadata(const platform::FileReader& file);
