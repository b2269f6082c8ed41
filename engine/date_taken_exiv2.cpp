// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken reader over the exiv2 library. Nothing else in the program includes exiv2:
// every exception it throws ends here, and its log stays silent.
//
// The library is never given a file, only bytes in memory, and never more of them than a date
// can need: the first part of a photo, the metadata chunks of a PNG or a WebP, the Exif and XMP
// payloads our own readers take from HEIF, AVIF and CR3 boxes (exiv2 0.27's own box reader
// follows nested boxes until its stack or the memory runs out) and from TIFF-based raw files. A
// file whose metadata lies beyond what it is given keeps its file time.

#include "engine/clip_date.h"
#include "engine/date_taken.h"
#include "engine/date_taken_text.h"
#include "engine/iso_still_metadata.h"
#include "engine/movie_creation_time.h"
#include "engine/png_creation_time.h"
#include "engine/png_metadata.h"
#include "engine/tiff_metadata.h"
#include "engine/webp_metadata.h"
#include "platform/file_reader.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The keys that hold a still's date taken, the best first.
constexpr const char* kExifDateKeys[] = {"Exif.Photo.DateTimeOriginal",
                                         "Exif.Photo.DateTimeDigitized"};
constexpr const char* kXmpDateKeys[] = {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated",
                                        "Xmp.xmp.CreateDate"};
// The same tags of the Exif directory when it comes as the first directory of its own TIFF
// stream, as in CR3, where the library names them as the image's.
constexpr const char* kExifDirectoryDateKeys[] = {"Exif.Image.DateTimeOriginal",
                                                  "Exif.Image.0x9004"};

// The first part of a photo given to exiv2 at first: a JPEG's Exif and XMP segments come before
// the picture and fit in 64 KiB each, so this holds them in all but odd files. For those the
// part grows, up to the most a photo's metadata is given; as it does for a Canon CRW, whose
// directory lies at its end.
constexpr std::int64_t kFirstPartBytes = std::int64_t{128} * 1024;
constexpr std::int64_t kPartGrowth = 8;
constexpr std::int64_t kMaxPartBytes = std::int64_t{16} * 1024 * 1024;
// What the other kinds exiv2 reads (PSD, JPEG 2000, Minolta MRW, EPS...) are given: no larger an
// Exif block than a JPEG holds, as exiv2 parses every value of every Exif directory it is
// handed, and a few megabytes of directories whose values overlap cost it gigabytes.
constexpr std::int64_t kOtherPartBytes = std::int64_t{64} * 1024;
// The most of an Exif payload exiv2 is given, for the same reason: what a JPEG's segment holds.
// Its directories come first, so a larger payload keeps its dates in what is given.
constexpr std::size_t kMaxExifPayloadBytes = std::size_t{64} * 1024;
// A Fuji RAF keeps its Exif in a JPEG of the picture, whose offset and size its header gives.
constexpr std::string_view kRafSignature = "FUJIFILMCCD-RAW ";
constexpr std::int64_t kRafPreviewFields = 84;
constexpr std::string_view kCrwSignature("II\x1A\0\0\0HEAPCCDR", 14);

// The XMP toolkit under exiv2 serves one thread at a time.
std::mutex xmpMutex;

void LockXmp(void* /*lockData*/, bool lock) {
    if (lock)
        xmpMutex.lock();
    else
        xmpMutex.unlock();
}

bool IsJpeg(const platform::FileReader& file) {
    unsigned char start[3] = {};
    return file.ReadAt(0, start, sizeof start) == 3 && start[0] == 0xFF && start[1] == 0xD8 &&
           start[2] == 0xFF;
}

// The first of the keys whose text is a usable date.
template <typename Key, typename Data, std::size_t count>
std::optional<platform::LocalDate> FirstDate(const Data& data, const char* const (&keys)[count]) {
    for (const char* key : keys) {
        const auto found = data.findKey(Key(key));
        if (found == data.end())
            continue;
        if (std::optional<platform::LocalDate> date = ParseDateTakenText(found->toString()))
            return date;
    }
    return std::nullopt;
}

// The date in the image's metadata. complete turns false when exiv2 gave up on it early; what it
// had read by then still counts.
std::optional<platform::LocalDate> DateOf(Exiv2::Image& image, bool& complete) {
    complete = true;
    try {
        image.readMetadata();
    } catch (...) {
        // A file the library cannot read to the end of its metadata; nothing it throws leaves
        // here.
        complete = false;
    }
    try {
        if (std::optional<platform::LocalDate> date =
                FirstDate<Exiv2::ExifKey>(image.exifData(), kExifDateKeys))
            return date;
        return FirstDate<Exiv2::XmpKey>(image.xmpData(), kXmpDateKeys);
    } catch (...) {
        return std::nullopt;
    }
}

// exiv2 0.27 hands its images and streams out in std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
Exiv2::BasicIo::AutoPtr InMemory(const std::string& bytes) {
    return Exiv2::BasicIo::AutoPtr(new Exiv2::MemIo(
        reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size())));
}

// The date in a JPEG's first part. complete tells whether exiv2 read its metadata to the
// picture, after which there is none.
std::optional<platform::LocalDate> JpegDate(const std::string& part, bool& complete) {
    complete = false;
    try {
        Exiv2::JpegImage image(InMemory(part), false);
        return DateOf(image, complete);
    } catch (...) {
        return std::nullopt;
    }
}

// The date in the bytes of a photo of whatever kind exiv2 takes them for.
std::optional<platform::LocalDate> PhotoDate(const std::string& bytes) {
    try {
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(InMemory(bytes));
        if (image.get() == nullptr)
            return std::nullopt;
        bool complete = false;
        return DateOf(*image, complete);
    } catch (...) {
        return std::nullopt;
    }
}
#pragma GCC diagnostic pop

bool BeginsWith(const platform::FileReader& file, std::string_view signature) {
    char start[16];
    return signature.size() <= sizeof start &&
           file.ReadAt(0, start, signature.size()) == static_cast<std::int64_t>(signature.size()) &&
           std::string_view(start, signature.size()) == signature;
}

// The date in the file's first part, read again with a larger part, for the kinds whose
// metadata may lie further on, while none was found.
std::optional<platform::LocalDate> ReadFirstPartDate(const platform::FileReader& file, bool jpeg) {
    const bool grows = jpeg || BeginsWith(file, kCrwSignature);
    std::string part;
    for (std::int64_t wanted = grows ? kFirstPartBytes : kOtherPartBytes;;
         wanted = std::min(wanted * kPartGrowth, kMaxPartBytes)) {
        part.resize(static_cast<std::size_t>(std::min(file.Size(), wanted)));
        const std::int64_t count = file.ReadAt(0, part.data(), part.size());
        if (count < 0)
            return std::nullopt;
        part.resize(static_cast<std::size_t>(count));
        bool complete = false;
        std::optional<platform::LocalDate> date = jpeg ? JpegDate(part, complete) : PhotoDate(part);
        if (date || !grows || (jpeg && complete) || count < wanted || wanted == kMaxPartBytes)
            return date;
    }
}

// The date in the first part of the JPEG of the picture that lies in the file at the offset.
std::optional<platform::LocalDate> ReadPreviewDate(const platform::FileReader& file,
                                                   std::int64_t offset, std::int64_t size) {
    if (offset < 0 || size <= 0 || offset > file.Size() || size > file.Size() - offset)
        return std::nullopt;
    std::string part(static_cast<std::size_t>(std::min(size, kFirstPartBytes)), '\0');
    if (file.ReadAt(offset, part.data(), part.size()) != static_cast<std::int64_t>(part.size()))
        return std::nullopt;
    bool complete = false;
    return JpegDate(part, complete);
}

std::optional<platform::LocalDate> ReadRafDate(const platform::FileReader& file) {
    unsigned char fields[8];
    if (file.ReadAt(kRafPreviewFields, fields, sizeof fields) != sizeof fields)
        return std::nullopt;
    const auto bigEndian = [](const unsigned char* bytes) {
        return std::int64_t{bytes[0]} << 24 | std::int64_t{bytes[1]} << 16 |
               std::int64_t{bytes[2]} << 8 | std::int64_t{bytes[3]};
    };
    return ReadPreviewDate(file, bigEndian(fields), bigEndian(fields + 4));
}

template <std::size_t count>
std::optional<platform::LocalDate> ExifDate(const std::string& tiff,
                                            const char* const (&keys)[count]) {
    if (tiff.empty())
        return std::nullopt;
    try {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(
            exif, reinterpret_cast<const Exiv2::byte*>(tiff.data()),
            static_cast<std::uint32_t>(std::min(tiff.size(), kMaxExifPayloadBytes)));
        return FirstDate<Exiv2::ExifKey>(exif, keys);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<platform::LocalDate> XmpDate(const std::string& packet) {
    if (packet.empty())
        return std::nullopt;
    try {
        Exiv2::XmpData xmp;
        if (Exiv2::XmpParser::decode(xmp, packet) != 0)
            return std::nullopt;
        return FirstDate<Exiv2::XmpKey>(xmp, kXmpDateKeys);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<platform::LocalDate> ReadTiffDate(const platform::FileReader& file) {
    const TiffMetadata metadata = ReadTiffMetadata(file);
    for (const std::string* text : {&metadata.dateTimeOriginal, &metadata.dateTimeDigitized}) {
        if (std::optional<platform::LocalDate> date = ParseDateTakenText(*text))
            return date;
    }
    if (std::optional<platform::LocalDate> date = XmpDate(metadata.xmp))
        return date;
    return ReadPreviewDate(file, metadata.previewOffset, metadata.previewSize);
}

std::optional<platform::LocalDate> ReadIsoStillDate(const platform::FileReader& file) {
    const IsoStillMetadata metadata = ReadIsoStillMetadata(file);
    if (std::optional<platform::LocalDate> date = ExifDate(metadata.imageExif, kExifDateKeys))
        return date;
    if (std::optional<platform::LocalDate> date =
            ExifDate(metadata.photoExif, kExifDirectoryDateKeys))
        return date;
    return XmpDate(metadata.xmp);
}

} // namespace

void InitDateTakenReader() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(LockXmp, nullptr);
    });
}

bool IsDateTakenAvailable() {
    return true;
}

std::u16string DateTakenUnavailableReason() {
    return {};
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view path) {
    const platform::FileReader file(path);
    if (!file.IsOpen())
        return std::nullopt;
    switch (IsoMediaKindOf(file)) {
    case IsoMediaKind::Movie: {
        const std::optional<std::int64_t> created = ReadMovieCreationTime(file);
        return created ? DateTakenFromUtc(*created) : std::nullopt;
    }
    case IsoMediaKind::Still:
        return ReadIsoStillDate(file);
    case IsoMediaKind::Other:
        break;
    }
    // Clips whose containers exiv2 reads no date from, or only after far more than it needs.
    if (const ClipKind clip = ClipKindOf(file); clip != ClipKind::None)
        return ReadClipDate(file, clip);
    // The kind nearly every photo is, tested first.
    if (IsJpeg(file))
        return ReadFirstPartDate(file, true);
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
    return ReadFirstPartDate(file, false);
}
