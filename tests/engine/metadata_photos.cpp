// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/metadata_photos.h"

#include "tests/fixtures/media_files.h"

#include <exiv2/exiv2.hpp>

namespace engine_test {

// exiv2 0.27 hands its images out in std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string JpegWithMetadata(const MetadataTexts& exif, const MetadataTexts& xmp,
                             const MetadataTexts& iptc) {
    // Kept in a named local because the image is opened on a pointer to these bytes; declared
    // first, it outlives the image.
    const std::string jpeg = fixtures::MinimalJpeg();
    const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte*>(jpeg.data()), static_cast<long>(jpeg.size()));
    // Indexing adds a key that is missing and finds one already there, so a key given twice keeps
    // its last text.
    for (const auto& [key, text] : exif)
        image->exifData()[key] = text;
    for (const auto& [key, text] : xmp)
        image->xmpData()[key] = text;
    for (const auto& [key, text] : iptc)
        image->iptcData()[key] = text;
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    // Reading starts at the current position, so without this the start of the JPEG could be lost.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(static_cast<long>(io.size()));
    // The length is passed because a JPEG holds zero bytes.
    return {reinterpret_cast<const char*>(written.pData_), static_cast<std::size_t>(written.size_)};
}
#pragma GCC diagnostic pop

} // namespace engine_test
