/*
 * Builds a JPEG and an MP4 in memory as byte strings, each with just enough structure to carry one
 * date. Both builders append fixed-width integers through the two endian helpers: the TIFF block
 * inside the JPEG is little-endian, while JPEG lengths and MP4 fields are big-endian. Sizes and
 * offsets are written ahead of the data they describe, so inner parts are assembled first or their
 * positions computed beforehand. Adding or moving a field means adjusting those numbers too.
 */
#include "tests/engine/dated_files.h"

namespace dated_files {

namespace {

// Writes the low bytes of the value, highest first: 0x200 in 4 bytes gives 00 00 02 00. The count
// must be 1 to 4, as a shift by 32 or more is undefined, and higher bytes that do not fit are
// dropped silently.
void AppendBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 0; shift < bytes * 8; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// One entry of a little-endian TIFF directory.
void AppendIfdEntry(std::string& tiff, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                    std::uint32_t valueOrOffset) {
    // The widths add up to 12 bytes, which kOneEntryIfdSize counts on.
    AppendLittleEndian(tiff, tag, 2);
    AppendLittleEndian(tiff, type, 2);
    AppendLittleEndian(tiff, count, 4);
    AppendLittleEndian(tiff, valueOrOffset, 4);
}

std::string Box(std::string_view type, std::string_view body) {
    std::string box;
    // The size covers its own 4 bytes and the 4 of the type as well as the body, so the type must
    // be exactly four characters long.
    AppendBigEndian(box, static_cast<std::uint32_t>(8 + body.size()), 4);
    box.append(type);
    box.append(body);
    return box;
}

} // namespace

std::string JpegWithDateTimeOriginal(std::string_view exifDateTime) {
    constexpr std::uint16_t kTypeLong = 4;
    constexpr std::uint16_t kTypeAscii = 2;
    constexpr std::uint16_t kExifIfdPointer = 0x8769;
    constexpr std::uint16_t kDateTimeOriginal = 0x9003;
    // A directory of one entry: its count, the entry and the offset of the next (none).
    constexpr std::uint32_t kOneEntryIfdSize = 2 + 12 + 4;
    // Offsets count from the "II" of the TIFF header, not from the start of the JPEG. The header
    // takes 8 bytes and each directory 18, which puts the directories at 8 and 26 and the text at
    // 44.
    constexpr std::uint32_t kFirstIfd = 8;
    constexpr std::uint32_t kExifIfd = kFirstIfd + kOneEntryIfdSize;
    constexpr std::uint32_t kDateText = kExifIfd + kOneEntryIfdSize;

    std::string tiff = "II*";
    tiff.push_back('\0');
    AppendLittleEndian(tiff, kFirstIfd, 4);
    AppendLittleEndian(tiff, 1, 2);
    AppendIfdEntry(tiff, kExifIfdPointer, kTypeLong, 1, kExifIfd);
    AppendLittleEndian(tiff, 0, 4);
    // The count of an ASCII value includes its closing NUL: 19 characters give 20.
    const auto textSize = static_cast<std::uint32_t>(exifDateTime.size() + 1);
    AppendLittleEndian(tiff, 1, 2);
    AppendIfdEntry(tiff, kDateTimeOriginal, kTypeAscii, textSize, kDateText);
    AppendLittleEndian(tiff, 0, 4);
    tiff.append(exifDateTime);
    tiff.push_back('\0');

    // The explicit length keeps both NULs, at which the literal would otherwise end.
    std::string app1("Exif\0\0", 6);
    app1.append(tiff);
    std::string jpeg = "\xFF\xD8\xFF\xE1";
    // The segment length counts its own two bytes but not the marker. For a 19-character text the
    // TIFF block is 64 bytes and the segment data 70, so 72 is written.
    AppendBigEndian(jpeg, static_cast<std::uint32_t>(2 + app1.size()), 2);
    jpeg.append(app1);
    jpeg.append("\xFF\xD9");
    return jpeg;
}

std::string Mp4WithCreationTime(std::uint32_t secondsSince1904) {
    std::string ftyp = "isom";
    AppendBigEndian(ftyp, 0x200, 4);
    ftyp.append("isommp41");

    constexpr std::uint32_t kTimescale = 1000;
    constexpr std::uint32_t kRateOne = 0x00010000;
    constexpr std::uint32_t kVolumeOne = 0x0100;
    std::string mvhd;
    // Version 0 makes the times and the duration below 32 bits wide; another version would change
    // the layout.
    AppendBigEndian(mvhd, 0, 4); // version 0, no flags
    AppendBigEndian(mvhd, secondsSince1904, 4);
    AppendBigEndian(mvhd, secondsSince1904, 4); // modification time
    AppendBigEndian(mvhd, kTimescale, 4);
    AppendBigEndian(mvhd, 0, 4); // duration
    AppendBigEndian(mvhd, kRateOne, 4);
    AppendBigEndian(mvhd, kVolumeOne, 2);
    mvhd.append(10, '\0'); // reserved
    // The identity matrix in 16.16 and 2.30 fixed point.
    for (const std::uint32_t cell : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
        AppendBigEndian(mvhd, cell, 4);
    mvhd.append(24, '\0');       // pre-defined
    AppendBigEndian(mvhd, 1, 4); // next track id

    // Nesting the calls gives each outer box the finished size of the inner one: the 100-byte mvhd
    // body makes a box of 108 bytes and a moov of 116.
    return Box("ftyp", ftyp) + Box("moov", Box("mvhd", mvhd));
}

} // namespace dated_files
