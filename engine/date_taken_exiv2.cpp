// The date-taken reader over the exiv2 library. Nothing else in the program includes exiv2:
// every exception it throws ends here, and its log stays silent.

#include "engine/date_taken.h"
#include "engine/date_taken_text.h"
#include "engine/movie_creation_time.h"
#include "platform/file_reader.h"
#include "platform/text_convert.h"

#include <algorithm>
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

// The start of a JPEG given to exiv2 from memory: its Exif and XMP segments come before the
// picture and fit in 64 KiB each, so this holds them in all but odd files, which are read from
// the file instead. It saves exiv2's own opening of the file, three times over, which costs a
// job of small photos more than the rest of the reading.
constexpr std::int64_t kJpegHeadBytes = std::int64_t{128} * 1024;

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
std::optional<platform::LocalDate> ReadJpegHeadDate(const std::string& head, bool& complete) {
    complete = false;
    try {
        Exiv2::BasicIo::AutoPtr io(new Exiv2::MemIo(
            reinterpret_cast<const Exiv2::byte*>(head.data()), static_cast<long>(head.size())));
        Exiv2::JpegImage image(std::move(io), false);
        return DateOf(image, complete);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<platform::LocalDate> ReadFileDate(const std::string& path) {
    try {
        // A file of our own, never the network or standard input that exiv2 reads for a path
        // of that form.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(path));
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(std::move(io));
        if (image.get() == nullptr)
            return std::nullopt;
        bool complete = false;
        return DateOf(*image, complete);
    } catch (...) {
        return std::nullopt;
    }
}
#pragma GCC diagnostic pop

bool IsJpeg(const platform::FileReader& file) {
    unsigned char start[3] = {};
    return file.readAt(0, start, sizeof start) == 3 && start[0] == 0xFF && start[1] == 0xD8 &&
           start[2] == 0xFF;
}

// A JPEG's date from its first bytes, or from the whole file when they do not hold all of its
// metadata.
std::optional<platform::LocalDate> ReadJpegDate(const platform::FileReader& file,
                                                std::u16string_view path) {
    const std::int64_t size = std::min<std::int64_t>(file.size(), kJpegHeadBytes);
    std::string head(static_cast<std::size_t>(size), '\0');
    const std::int64_t count = file.readAt(0, head.data(), head.size());
    if (count < 0)
        return std::nullopt;
    head.resize(static_cast<std::size_t>(count));
    bool complete = false;
    std::optional<platform::LocalDate> date = ReadJpegHeadDate(head, complete);
    if (date || complete || file.size() <= count)
        return date;
    return ReadFileDate(platform::ToUtf8(path));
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
    if (IsJpeg(file))
        return ReadJpegDate(file, path);
    return ReadFileDate(platform::ToUtf8(path));
}
