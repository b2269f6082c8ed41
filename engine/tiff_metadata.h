// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <string>

// The date texts and the XMP packet of a TIFF-based file (TIFF, DNG, CR2, NEF, ARW, PEF, ORF,
// RW2...), read by our own reader from its first directory and its Exif directory alone,
// wherever in the file they lie. The metadata library parses every value of every directory it
// is handed, and a few megabytes of directories whose values overlap cost it gigabytes.

// The most bytes taken for the XMP packet; a larger one is left out.
constexpr std::int64_t kMaxTiffXmpBytes = std::int64_t{4} * 1024 * 1024;
// The same for the IPTC records, which hold a few texts.
constexpr std::int64_t kMaxTiffIptcBytes = std::int64_t{256} * 1024;

struct TiffMetadata {
    // The Exif directory's DateTimeOriginal and DateTimeDigitized, as they stand.
    std::string dateTimeOriginal;
    std::string dateTimeDigitized;
    // DateTimeOriginal in the first directory, where TIFF/EP puts it.
    std::string imageDateTimeOriginal;
    std::string xmp;
    // The IPTC records of the first directory's IPTC entry.
    std::string iptc;
    // The JPEG of the picture a Panasonic RW2 keeps with its own Exif, where the file holds
    // its Exif nowhere else: its offset and size, both 0 when there is none.
    std::int64_t previewOffset = 0;
    std::int64_t previewSize = 0;
};

// Whether the file begins with the header of a TIFF stream, or of the forms Olympus and
// Panasonic give it.
bool IsTiff(const platform::FileReader& file);

// What of it the file holds; what it lacks, or what lies beyond the file, stays empty.
TiffMetadata ReadTiffMetadata(const platform::FileReader& file);
