// SPDX-License-Identifier: GPL-3.0-or-later
// Writes COUNT small JPEGs into subfolders of FOLDER (100 to a subfolder, as a card's DCIM
// holds them), each with a DateTimeOriginal of its own, spread over the days of 2019 at every
// hour of the day. Each file's modification time is the same moment taken as UTC, as a camera
// whose clock runs on UTC leaves it, so that under TZ=UTC0 a job by file time makes the same
// folders as one by date taken and the two compare like for like.
//
//   bench_make_photos FOLDER COUNT

#include "tests/fixtures/media_files.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPerFolder = 100;
constexpr std::time_t kStartOf2019 = 1546300800; // 2019-01-01 00:00:00 UTC
constexpr std::time_t kDay = 86400;

std::time_t TakenAt(int index, int count) {
    return kStartOf2019 + static_cast<std::time_t>(index) * 365 / count * kDay +
           (index % 24) * 3600 + 17 * 60;
}

std::string ExifDateTime(std::time_t taken) {
    std::tm fields{};
    gmtime_r(&taken, &fields);
    char text[20];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &fields);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (int i = 0; i < count; ++i) {
        char folder[32];
        char name[32];
        std::snprintf(folder, sizeof folder, "%03dCAMERA", 100 + i / kPerFolder);
        std::snprintf(name, sizeof name, "IMG_%05d.JPG", i + 1);
        const std::filesystem::path path = root / folder / name;
        std::filesystem::create_directories(path.parent_path());
        const std::time_t taken = TakenAt(i, count);
        const std::string bytes = fixtures::JpegWithDateTimeOriginal(ExifDateTime(taken));
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::error_code error;
        std::filesystem::last_write_time(path,
                                         std::filesystem::file_time_type::clock::from_sys(
                                             std::chrono::system_clock::from_time_t(taken)),
                                         error);
        if (error) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message().c_str());
            return 1;
        }
    }
    return 0;
}
