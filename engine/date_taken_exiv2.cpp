// The date-taken reader over the exiv2 library. Nothing else in the program includes exiv2:
// every exception it throws ends here, and its log stays silent.

#include "engine/date_taken.h"
#include "engine/date_taken_text.h"
#include "engine/movie_creation_time.h"
#include "platform/file_reader.h"
#include "platform/text_convert.h"

#include <cstring>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The keys that hold a still's date taken, the best first.
constexpr const char* kExifDateKeys[] = {"Exif.Photo.DateTimeOriginal",
                                         "Exif.Photo.DateTimeDigitized"};
constexpr const char* kXmpDateKeys[] = {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated",
                                        "Xmp.xmp.CreateDate"};

// The XMP toolkit under exiv2 serves one thread at a time.
std::mutex xmpMutex;

void LockXmp(void* /*lockData*/, bool lock) {
    if (lock)
        xmpMutex.lock();
    else
        xmpMutex.unlock();
}

// Files whose date exiv2 does not give, or gives only after reading far more than the date
// needs: AVI and other RIFF movies, Matroska and WebM, Windows Media. WebP, also RIFF, is a
// still for exiv2.
bool IsMovieLeftAlone(const platform::FileReader& file) {
    char head[16] = {};
    const std::int64_t count = file.readAt(0, head, sizeof head);
    if (count < 12)
        return false;
    if (std::memcmp(head, "RIFF", 4) == 0)
        return std::memcmp(head + 8, "WEBP", 4) != 0;
    constexpr unsigned char kMatroska[] = {0x1A, 0x45, 0xDF, 0xA3};
    constexpr unsigned char kWindowsMedia[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11};
    return std::memcmp(head, kMatroska, sizeof kMatroska) == 0 ||
           std::memcmp(head, kWindowsMedia, sizeof kWindowsMedia) == 0;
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

std::optional<platform::LocalDate> ReadStillDate(const std::string& path) {
    try {
        // A file of our own, never the network or standard input that exiv2 reads for a path
        // of that form.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(path));
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(std::move(io));
        if (image.get() == nullptr)
            return std::nullopt;
        image->readMetadata();
        if (std::optional<platform::LocalDate> date =
                FirstDate<Exiv2::ExifKey>(image->exifData(), kExifDateKeys))
            return date;
        return FirstDate<Exiv2::XmpKey>(image->xmpData(), kXmpDateKeys);
    } catch (...) {
        // A file the library cannot read has no date taken; nothing it throws leaves here.
        return std::nullopt;
    }
}

} // namespace

void InitDateTakenReader() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(LockXmp, nullptr);
        Exiv2::enableBMFF(true);
    });
}

bool IsDateTakenAvailable() {
    return true;
}

std::u16string_view DateTakenUnavailableReason() {
    return {};
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view path) {
    const platform::FileReader file(path);
    if (!file.isOpen())
        return std::nullopt;
    switch (IsoMediaKindOf(file)) {
    case IsoMediaKind::Movie: {
        const std::optional<std::int64_t> created = ReadMovieCreationTime(file);
        return created ? DateTakenFromUtc(*created) : std::nullopt;
    }
    case IsoMediaKind::Still:
        break;
    case IsoMediaKind::Other:
        if (IsMovieLeftAlone(file))
            return std::nullopt;
        break;
    }
    return ReadStillDate(platform::ToUtf8(path));
}
