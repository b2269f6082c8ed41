// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes ReadDateTaken reads from a 500 MB clip, as the kernel counts them (rchar of
// /proc/self/io): a sparse movie laid out as cameras write it, `ftyp`, then the `mdat` of the
// pictures, then the `moov` with its `mvhd`, once as QuickTime and once as MP4; then a sparse
// clip of each container of its own, its date where it is hardest to reach: an AVI's `ICRD`
// after its frames, a Matroska Info after its Cluster, the Windows Media header before its
// data, a DV date pack in the tenth frame, an AVCHD date after 300 packets of sound.
//
//   bench_date_taken_bytes FOLDER

#include "engine/date_taken.h"
#include "platform/text_convert.h"
#include "tests/fixtures/clip_files.h"
#include "tests/fixtures/media_files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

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

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The head written, a hole up to the offset (when it lies beyond the head), the tail written
// there, the file of the size.
bool WriteSparse(const std::filesystem::path& path, const std::string& head, std::uint64_t tailAt,
                 const std::string& tail, std::uint64_t size) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << head;
        if (!out)
            return false;
    }
    std::error_code error;
    if (tailAt > head.size())
        std::filesystem::resize_file(path, tailAt, error);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << tail;
        if (!out)
            return false;
    }
    std::filesystem::resize_file(path, size, error);
    return !error;
}

// An AVI whose `LIST movi` of the frames fills the clip, its `LIST INFO` after them.
bool WriteSparseAvi(const std::filesystem::path& path) {
    const std::string info = fixtures::RiffList("INFO", fixtures::RiffChunk("ICRD", "2020-06-15"));
    std::string head = fixtures::Avi("", "", 0);
    const std::uint64_t frames = kClipBytes - head.size() - info.size();
    // The RIFF size, the `movi` list's size and its one frame chunk's size grow to the clip.
    PutLittleEndian(head, 4, kClipBytes - 8, 4);
    PutLittleEndian(head, head.size() - 8 - 4 - 4, frames + 4 + 8, 4);
    PutLittleEndian(head, head.size() - 4, frames, 4);
    return WriteSparse(path, head, kClipBytes - info.size(), info, kClipBytes);
}

// The EBML element header of the ID and size, with its size in 8 bytes.
std::string EbmlHeader(std::uint32_t id, std::uint64_t size) {
    std::string header = fixtures::EbmlElement(id, "");
    for (int i = 0; i < 7; ++i)
        header[header.size() - 1 - static_cast<std::size_t>(i)] =
            static_cast<char>((size >> (8 * i)) & 0xFF);
    return header;
}

// A Matroska file whose Cluster fills the clip, its Info after it, found through the SeekHead.
bool WriteSparseMatroska(const std::filesystem::path& path) {
    const std::string small = fixtures::Matroska(
        "matroska", fixtures::MatroskaDateUtc((kTaken - 978307200) * 1000000000LL), true, 0);
    // The small file's parts: everything before its empty Cluster, which ends in it, and the
    // Info after it.
    const std::string emptyCluster = EbmlHeader(fixtures::kMatroskaCluster, 0);
    const std::size_t clusterAt = small.find(emptyCluster);
    const std::string info = small.substr(clusterAt + emptyCluster.size());
    const std::uint64_t clusterData = kClipBytes - small.size();
    std::string head =
        small.substr(0, clusterAt) + EbmlHeader(fixtures::kMatroskaCluster, clusterData);
    // The Segment's size and the SeekHead's position grow by the Cluster's data.
    const std::size_t segmentAt = head.find("\x18\x53\x80\x67") + 4;
    const std::uint64_t segmentData = kClipBytes - (segmentAt + 8);
    for (int i = 0; i < 7; ++i)
        head[segmentAt + 7 - static_cast<std::size_t>(i)] =
            static_cast<char>((segmentData >> (8 * i)) & 0xFF);
    const std::size_t positionAt = head.find("\x53\xAC") + 2 + 8;
    const std::uint64_t position = kClipBytes - info.size() - (segmentAt + 8);
    for (int i = 0; i < 8; ++i)
        head[positionAt + 7 - static_cast<std::size_t>(i)] =
            static_cast<char>((position >> (8 * i)) & 0xFF);
    return WriteSparse(path, head, kClipBytes - info.size(), info, kClipBytes);
}

// A Windows Media file whose Data Object fills the clip.
bool WriteSparseAsf(const std::filesystem::path& path) {
    std::string head = fixtures::Asf((kTaken + 11644473600ULL) * 10000000ULL, 0);
    PutLittleEndian(head, head.size() - 8, kClipBytes - (head.size() - 24), 8);
    return WriteSparse(path, head, head.size(), "", kClipBytes);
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
    const std::filesystem::path folder(argv[1]);
    const std::pair<const char*, std::function<bool(const std::filesystem::path&)>> clips[] = {
        {"clip.mov", [](const auto& path) { return WriteSparseClip(path, "qt  "); }},
        {"clip.mp4", [](const auto& path) { return WriteSparseClip(path, "isom"); }},
        {"clip.avi", WriteSparseAvi},
        {"clip.mkv", WriteSparseMatroska},
        {"clip.wmv", WriteSparseAsf},
        {"tape.dv",
         [](const auto& path) {
             return WriteSparse(path,
                                fixtures::Dv(120, fixtures::DvDatePack(2020, 6, 15),
                                             fixtures::DvPackPlace::Auxiliary, 110),
                                0, "", kClipBytes);
         }},
        {"clip.mts",
         [](const auto& path) {
             return WriteSparse(
                 path,
                 fixtures::TransportStream(fixtures::MdpmSei(2020, 6, 15, 22, 30, 0), 192, 300), 0,
                 "", kClipBytes);
         }},
    };
    for (const auto& [name, write] : clips) {
        const std::filesystem::path path = folder / name;
        if (!write(path)) {
            std::fprintf(stderr, "%s could not be written\n", path.c_str());
            return 1;
        }
        const long long start = ReadCharacters();
        const bool dated = ReadDateTaken(platform::FromUtf8(path.string())).has_value();
        const long long bytes = ReadCharacters() - start - overhead;
        std::printf("%s_bytes %lld\n", path.extension().string().substr(1).c_str(), bytes);
        if (!dated)
            std::fprintf(stderr, "%s: no date found\n", name);
        allDated = allDated && dated;
        std::filesystem::remove(path);
    }
    if (!allDated) {
        std::fprintf(stderr, "a clip's date taken was not found\n");
        return 1;
    }
    return 0;
}
