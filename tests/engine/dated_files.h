#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small files that carry a date taken the way cameras write it, made byte by byte so that the
// tests need no sample files and no metadata library to build them.
namespace dated_files {

// A JPEG holding only an Exif block whose DateTimeOriginal is the given text, "YYYY:MM:DD
// HH:MM:SS" as a camera writes it (19 characters; other lengths are written as given).
std::string JpegWithDateTimeOriginal(std::string_view exifDateTime);

// An MP4 holding only its ftyp box and a moov box with an mvhd box whose creation time is
// the given number of seconds since 1904-01-01 00:00 UTC.
std::string Mp4WithCreationTime(std::uint32_t secondsSince1904);

// Seconds from 1904-01-01 to 1970-01-01, both UTC: the distance between the two epochs.
constexpr std::uint32_t kSeconds1904To1970 = 2082844800;

} // namespace dated_files
