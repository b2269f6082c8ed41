// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/still_dates.h"
#include "platform/file_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

// The metadata segments of a JPEG, taken by our own reader from the segment headers before the
// picture, each on its own, so that one the metadata library cannot read hides none of the
// others.

struct JpegMetadata {
    std::string exif; // the TIFF stream of the first Exif segment
    std::string xmp;  // the first XMP packet
    std::string iptc; // the IPTC records of the first Photoshop segment
};

// Whether the bytes at the offset begin a JPEG.
bool IsJpegAt(const platform::FileReader& file, std::int64_t offset);

// The segments of the JPEG that lies in the file from the offset for the size given; what it
// lacks stays empty.
JpegMetadata ReadJpegMetadata(const platform::FileReader& file, std::int64_t offset,
                              std::int64_t size);

// Offers the IPTC DateCreated (2:55, "CCYYMMDD") of the records.
void OfferIptcDates(std::string_view records, StillDates& dates);
