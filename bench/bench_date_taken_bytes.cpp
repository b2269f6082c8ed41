// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes ReadDateTaken reads from a 500 MB clip, as the kernel counts them (rchar of
// /proc/self/io): a sparse movie laid out as cameras write it, `ftyp`, then the `mdat` of the
// pictures, then the `moov` with its `mvhd`, once as QuickTime and once as MP4.
//
//   bench_date_taken_bytes FOLDER

#include "engine/date_taken.h"
#include "platform/text_convert.h"
#include "tests/fixtures/media_files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::uint64_t kClipBytes = 500ULL * 1000 * 1000;
// 2020-06-15 22:30:00 UTC.
constexpr std::int64_t kTaken = 1592260200;

long long ReadCharacters() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

// The clip: its `mdat` (with a 64-bit size) left as a hole, so it costs no disk.
bool WriteSparseClip(const std::filesystem::path& path, const std::string& brand) {
    const std::string fileType = fixtures::Box("ftyp", brand + std::string(4, '\0') + brand);
    const std::string movie = fixtures::Box(
        "moov", fixtures::Box("mvhd", fixtures::MovieHeaderBody(0, fixtures::MovieTime(kTaken))));
    const std::uint64_t dataBytes = kClipBytes - fileType.size() - movie.size();
    std::string dataHeader("\0\0\0\1mdat", 8);
    for (int shift = 56; shift >= 0; shift -= 8)
        dataHeader.push_back(static_cast<char>((dataBytes >> shift) & 0xFF));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << fileType << dataHeader;
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::resize_file(path, fileType.size() + dataBytes, error);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << movie;
    return !error && out.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    InitDateTakenReader();
    // What reading /proc/self/io itself adds, taken off each figure.
    const long long before = ReadCharacters();
    const long long overhead = ReadCharacters() - before;
    bool allDated = true;
    for (const char* brand : {"qt  ", "isom"}) {
        const std::filesystem::path path =
            std::filesystem::path(argv[1]) / (brand[0] == 'q' ? "clip.mov" : "clip.mp4");
        if (!WriteSparseClip(path, brand)) {
            std::fprintf(stderr, "%s could not be written\n", path.c_str());
            return 1;
        }
        const long long start = ReadCharacters();
        const bool dated = ReadDateTaken(platform::FromUtf8(path.string())).has_value();
        const long long bytes = ReadCharacters() - start - overhead;
        std::printf("%s_bytes %lld\n", path.extension().string().substr(1).c_str(), bytes);
        allDated = allDated && dated;
        std::filesystem::remove(path);
    }
    if (!allDated) {
        std::fprintf(stderr, "a clip's date taken was not found\n");
        return 1;
    }
    return 0;
}
