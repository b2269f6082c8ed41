// SPDX-License-Identifier: GPL-3.0-or-later
// The still reader over the exiv2 library. Nothing else in the program includes exiv2: every
// exception it throws ends here, and its log stays silent.
//
// The library is never given a file, only bytes in memory, and never more of them than a date
// can need: the Exif and XMP segments our own reader takes from a JPEG, the metadata chunks of
// a PNG or a WebP, the Exif and XMP payloads our own readers take from HEIF, AVIF and CR3 boxes
// (exiv2 0.27's own box reader follows nested boxes until its stack or the memory runs out) and
// from TIFF-based raw files, the first part of the other kinds. A file whose metadata lies
// beyond what it is given keeps its file time.

#include "engine/date_taken_text.h"
#include "engine/iso_still_metadata.h"
#include "engine/jpeg_metadata.h"
#include "engine/png_creation_time.h"
#include "engine/png_metadata.h"
#include "engine/still_date_taken.h"
#include "engine/still_dates.h"
#include "engine/tiff_metadata.h"
#include "engine/webp_metadata.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The Exif tags of a still's dates, in the Exif directory or, as TIFF/EP has them, in the first
// one; the first directory of a CR3's own TIFF stream of Exif is the image's to the library.
constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
constexpr std::uint16_t kDateTimeDigitizedTag = 0x9004;

struct XmpKeyPlace {
    std::string_view key;
    StillDatePlace place;
};

constexpr XmpKeyPlace kXmpKeys[] = {
    {"Xmp.photoshop.DateCreated", StillDatePlace::IptcCreated},
    {"Xmp.xmp.CreateDate", StillDatePlace::XmpCreateDate},
    {"Xmp.exif.DateTimeOriginal", StillDatePlace::XmpOriginal},
    {"Xmp.exif.DateTimeDigitized", StillDatePlace::XmpDigitized},
};
constexpr const char* kIptcDateKey = "Iptc.Application2.DateCreated";

// The first part of the kinds exiv2 reads from a file's start (PSD, JPEG 2000, Minolta MRW,
// EPS...): no larger an Exif block than a JPEG holds, as exiv2 parses every value of every Exif
// directory it is handed, and a few megabytes of directories whose values overlap cost it
// gigabytes.
constexpr std::int64_t kOtherPartBytes = std::int64_t{64} * 1024;
// The most of an Exif payload exiv2 is given, for the same reason: what a JPEG's segment holds.
// Its directories come first, so a larger payload keeps its dates in what is given.
constexpr std::size_t kMaxExifPayloadBytes = std::size_t{64} * 1024;
// A Fuji RAF keeps its Exif in a JPEG of the picture, whose offset and size its header gives.
constexpr std::string_view kRafSignature = "FUJIFILMCCD-RAW ";
constexpr std::int64_t kRafPreviewFields = 84;

// The XMP toolkit under exiv2 serves one thread at a time.
std::mutex xmpMutex;

void LockXmp(void* /*lockData*/, bool lock) {
    if (lock)
        xmpMutex.lock();
    else
        xmpMutex.unlock();
}

// One pass over the values, by tag and directory, so that no key text is made for each.
void OfferExifDates(const Exiv2::ExifData& exif, StillDates& dates) {
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.tag() != kDateTimeOriginalTag && datum.tag() != kDateTimeDigitizedTag)
            continue;
        const std::string_view directory = datum.ifdName();
        if (directory != "Exif" && directory != "IFD0")
            continue;
        if (datum.tag() == kDateTimeOriginalTag)
            dates.Offer(StillDatePlace::ExifOriginal, datum.toString());
        else if (datum.tag() == kDateTimeDigitizedTag)
            dates.Offer(StillDatePlace::ExifDigitized, datum.toString());
    }
}

void OfferXmpDates(const Exiv2::XmpData& xmp, StillDates& dates) {
    for (const Exiv2::Xmpdatum& datum : xmp) {
        const std::string key = datum.key();
        for (const XmpKeyPlace& known : kXmpKeys) {
            if (key == known.key)
                dates.Offer(known.place, datum.toString());
        }
    }
}

// Offers what the image's metadata holds. What exiv2 had read before it gave up still counts.
void OfferImageDates(Exiv2::Image& image, StillDates& dates) {
    try {
        image.readMetadata();
    } catch (...) {
        // A file the library cannot read to the end of its metadata; nothing it throws leaves
        // here.
    }
    try {
        OfferExifDates(image.exifData(), dates);
        const Exiv2::IptcData& iptc = image.iptcData();
        const auto created = iptc.findKey(Exiv2::IptcKey(kIptcDateKey));
        if (created != iptc.end())
            dates.Offer(StillDatePlace::IptcCreated, created->toString());
        OfferXmpDates(image.xmpData(), dates);
    } catch (...) {
        // Nothing more to offer.
    }
}

// exiv2 0.27 hands its images and streams out in std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
Exiv2::BasicIo::AutoPtr InMemory(const std::string& bytes) {
    return Exiv2::BasicIo::AutoPtr(new Exiv2::MemIo(
        reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size())));
}

// The date in the bytes of a photo of whatever kind exiv2 takes them for.
std::optional<platform::LocalDate> PhotoDate(const std::string& bytes) {
    StillDates dates;
    try {
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(InMemory(bytes));
        if (image.get() != nullptr)
            OfferImageDates(*image, dates);
    } catch (...) {
        return std::nullopt;
    }
    return dates.Best();
}
#pragma GCC diagnostic pop

bool BeginsWith(const platform::FileReader& file, std::string_view signature) {
    char start[16];
    return signature.size() <= sizeof start &&
           file.ReadAt(0, start, signature.size()) == static_cast<std::int64_t>(signature.size()) &&
           std::string_view(start, signature.size()) == signature;
}

std::optional<platform::LocalDate> ReadFirstPartDate(const platform::FileReader& file) {
    std::string part;
    if (!file.AppendAt(0, static_cast<std::size_t>(std::min(file.Size(), kOtherPartBytes)), part))
        return std::nullopt;
    return PhotoDate(part);
}

void OfferExif(const std::string& tiff, StillDates& dates) {
    if (tiff.empty())
        return;
    try {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(
            exif, reinterpret_cast<const Exiv2::byte*>(tiff.data()),
            static_cast<std::uint32_t>(std::min(tiff.size(), kMaxExifPayloadBytes)));
        OfferExifDates(exif, dates);
    } catch (...) {
        // An Exif block the library cannot read offers nothing.
    }
}

// The library's XMP parser is the costliest part of a read, and serves one thread at a time.
void OfferXmp(const std::string& packet, StillDates& dates) {
    if (packet.empty() || dates.IsSettled())
        return;
    try {
        Exiv2::XmpData xmp;
        if (Exiv2::XmpParser::decode(xmp, packet) == 0)
            OfferXmpDates(xmp, dates);
    } catch (...) {
        // A packet the library cannot read offers nothing.
    }
}

// The date in the JPEG that lies in the file at the offset.
std::optional<platform::LocalDate> ReadJpegDate(const platform::FileReader& file,
                                                std::int64_t offset, std::int64_t size) {
    const JpegMetadata metadata = ReadJpegMetadata(file, offset, size);
    StillDates dates;
    OfferExif(metadata.exif, dates);
    OfferIptcDates(metadata.iptc, dates);
    OfferXmp(metadata.xmp, dates);
    return dates.Best();
}

std::optional<platform::LocalDate> ReadRafDate(const platform::FileReader& file) {
    unsigned char fields[8];
    if (file.ReadAt(kRafPreviewFields, fields, sizeof fields) != sizeof fields)
        return std::nullopt;
    const auto bigEndian = [](const unsigned char* bytes) {
        return std::int64_t{bytes[0]} << 24 | std::int64_t{bytes[1]} << 16 |
               std::int64_t{bytes[2]} << 8 | std::int64_t{bytes[3]};
    };
    return ReadJpegDate(file, bigEndian(fields), bigEndian(fields + 4));
}

std::optional<platform::LocalDate> ReadTiffDate(const platform::FileReader& file) {
    const TiffMetadata metadata = ReadTiffMetadata(file);
    StillDates dates;
    dates.Offer(StillDatePlace::ExifOriginal, metadata.dateTimeOriginal);
    dates.Offer(StillDatePlace::ExifOriginal, metadata.imageDateTimeOriginal);
    OfferIptcDates(metadata.iptc, dates);
    dates.Offer(StillDatePlace::ExifDigitized, metadata.dateTimeDigitized);
    OfferXmp(metadata.xmp, dates);
    if (std::optional<platform::LocalDate> date = dates.Best())
        return date;
    return ReadJpegDate(file, metadata.previewOffset, metadata.previewSize);
}

std::optional<platform::LocalDate> ReadIsoStillDate(const platform::FileReader& file) {
    const IsoStillMetadata metadata = ReadIsoStillMetadata(file);
    StillDates dates;
    OfferExif(metadata.imageExif, dates);
    OfferExif(metadata.photoExif, dates);
    OfferXmp(metadata.xmp, dates);
    return dates.Best();
}

} // namespace

bool ReadsPhotoDates() {
    return true;
}

void InitStillDateReader() {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::LogMsg::setHandler(nullptr);
    Exiv2::XmpParser::initialize(LockXmp, nullptr);
}

std::optional<platform::LocalDate> ReadStillDateTaken(const platform::FileReader& file,
                                                      IsoMediaKind kind) {
    if (kind == IsoMediaKind::Still)
        return ReadIsoStillDate(file);
    // The kind nearly every photo is, tested first.
    if (IsJpegAt(file, 0))
        return ReadJpegDate(file, 0, file.Size());
    if (IsPng(file)) {
        const std::string copy = CopyPngMetadata(file);
        if (std::optional<platform::LocalDate> date = PhotoDate(copy))
            return date;
        return FindPngCreationDate(copy);
    }
    if (IsWebp(file))
        return PhotoDate(CopyWebpMetadata(file));
    if (IsTiff(file))
        return ReadTiffDate(file);
    if (BeginsWith(file, kRafSignature))
        return ReadRafDate(file);
    return ReadFirstPartDate(file);
}
