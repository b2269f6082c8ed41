// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/movie_creation_time.h"
#include "tests/fixtures/media_files.h"
#include "tests/fixtures/temp_tree.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using fixtures::Box;
using fixtures::Movie;
using fixtures::MovieHeaderBody;
using fixtures::MovieTime;

// 2020-06-15 22:30:00 UTC.
constexpr std::int64_t kTaken = 1592260200;
// 2100-01-01 00:00:00 UTC, beyond the 32-bit times of version 0.
constexpr std::int64_t kFarTaken = 4102444800;

// The brand must have 4 characters. It is written as the major brand, then after a zero minor
// version once more as the one compatible brand.
std::string FileType(const std::string& brand) {
    return Box("ftyp", brand + std::string(4, '\0') + brand);
}

// The time is written as given, in the header's own count: callers convert with MovieTime where
// the value matters, and pass a plain 1 where just the kind of file is tested.
std::string MovieBox(int version, std::uint64_t created) {
    return Box("moov", Box("mvhd", MovieHeaderBody(version, created)));
}

// A box with a 64-bit size, as an `mdat` of more than 4 GiB has.
std::string LargeBox(const std::string& type, const std::string& body) {
    // A 32-bit size of 1 says that the real size follows the type as 64 bits.
    std::string box("\0\0\0\1", 4);
    box += type;
    // The size counts its own header: 4 bytes of marker, 4 of type and 8 of size. The body "data"
    // thus gives 20, written as seven zero bytes and 0x14.
    const std::uint64_t size = body.size() + 16;
    for (int shift = 56; shift >= 0; shift -= 8)
        box.push_back(static_cast<char>((size >> shift) & 0xFF));
    return box + body;
}

// A box whose size field says the size given, whatever its body.
std::string BoxOfSize(std::uint32_t size, const std::string& type, const std::string& body) {
    // Big-endian, so 1000 becomes 00 00 03 E8. A size of 0 means that the box runs to the end of
    // the file.
    std::string box;
    for (int shift = 24; shift >= 0; shift -= 8)
        box.push_back(static_cast<char>((size >> shift) & 0xFF));
    return box + type + body;
}

// A `created` of nullopt means that the reader must report no time, which differs from a time
// before 1970, a negative number.
struct MovieCase {
    const char* what;
    std::string bytes;
    std::optional<std::int64_t> created;
};

std::vector<MovieCase> MovieCases() {
    const std::string mp4 = FileType("isom");
    const std::string data = Box("mdat", std::string(40, 'x'));
    std::string truncated = Movie("isom", 0, MovieTime(kTaken));
    // Keeps the `ftyp`, the headers of `moov` and `mvhd` at 8 bytes each, and 6 bytes of body:
    // version and flags take 4, which leaves 2 of the 4 bytes of the creation time. This counts on
    // Movie starting with a `ftyp` as long as mp4.
    truncated.resize(mp4.size() + 8 + 8 + 6);
    // Several refused cases have a sound `moov` after the bad box: a size too small or past the
    // end must stop the search, not be skipped. The 64-bit one overwrites the size at offset 8
    // with 8, less than its 16-byte header. In the `moov` of 16 bytes there is room for the header
    // of the `mvhd` alone, though that claims 108.
    return {
        {"MP4, moov first", Movie("isom", 0, MovieTime(kTaken)), kTaken},
        {"QuickTime, moov after mdat", Movie("qt  ", 0, MovieTime(kTaken), true), kTaken},
        {"version 1, 64-bit times", Movie("isom", 1, MovieTime(kFarTaken)), kFarTaken},
        {"mdat with a 64-bit size first",
         mp4 + LargeBox("mdat", "data") + MovieBox(0, MovieTime(kTaken)), kTaken},
        {"mdat running to the end of the file",
         mp4 + MovieBox(0, MovieTime(kTaken)) + BoxOfSize(0, "mdat", "xyz"), kTaken},
        {"QuickTime without ftyp", Box("wide", "") + data + MovieBox(0, MovieTime(kTaken)), kTaken},
        {"mvhd after other boxes in moov",
         mp4 + Box("moov", Box("udta", "x") + Box("mvhd", MovieHeaderBody(0, MovieTime(kTaken)))),
         kTaken},
        {"before 1970", Movie("isom", 0, MovieTime(-86400)), -86400},
        {"creation time unset", Movie("isom", 0, 0), std::nullopt},
        {"mvhd of an unknown version", Movie("isom", 2, MovieTime(kTaken)), std::nullopt},
        {"no moov", mp4 + data, std::nullopt},
        {"moov after a box running to the end",
         mp4 + BoxOfSize(0, "mdat", "x") + MovieBox(0, MovieTime(kTaken)), std::nullopt},
        {"mvhd cut short", truncated, std::nullopt},
        {"version 1 mvhd too short for its time",
         mp4 + Box("moov", Box("mvhd", std::string("\1\0\0\0\0\0\0\0", 8))), std::nullopt},
        {"box smaller than its header",
         mp4 + BoxOfSize(4, "free", "") + MovieBox(0, MovieTime(kTaken)), std::nullopt},
        {"64-bit size smaller than its header",
         mp4 + LargeBox("free", "").replace(8, 8, std::string(7, '\0') + '\x08') +
             MovieBox(0, MovieTime(kTaken)),
         std::nullopt},
        {"mdat past the end of the file",
         mp4 + BoxOfSize(1000, "mdat", "x") + MovieBox(0, MovieTime(kTaken)), std::nullopt},
        {"moov past the end of the file",
         mp4 + BoxOfSize(1000, "moov", Box("mvhd", MovieHeaderBody(0, MovieTime(kTaken)))),
         std::nullopt},
        {"mvhd past the end of its moov",
         mp4 + BoxOfSize(16, "moov", BoxOfSize(108, "mvhd", MovieHeaderBody(0, MovieTime(kTaken)))),
         std::nullopt},
        {"countless tiny boxes before moov",
         mp4 +
             [] {
                 // These boxes are well formed, 100000 of 8 bytes each, and a valid `moov`
                 // follows. The expected nullopt therefore requires the reader to give up after
                 // some number of boxes.
                 std::string boxes;
                 for (int i = 0; i < 100000; ++i)
                     boxes += Box("free", "");
                 return boxes;
             }() +
             MovieBox(0, MovieTime(kTaken)),
         std::nullopt},
        {"empty file", "", std::nullopt},
    };
}

TEST(MovieCreationTime, ReadsMvhdWithinBoundsOnly) {
    const fixtures::TempTree tree;
    for (const MovieCase& movieCase : MovieCases()) {
        // Names the case in a failure, as one test runs them all.
        SCOPED_TRACE(movieCase.what);
        tree.AddFile("movie.mp4", movieCase.bytes, 0);
        // The reader is destroyed at the end of each round, before the next case writes to the
        // same name.
        const platform::FileReader file(tree.U16("movie.mp4"));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(ReadMovieCreationTime(file), movieCase.created);
    }
}

struct KindCase {
    const char* what;
    std::string bytes;
    IsoMediaKind kind;
};

TEST(MovieCreationTime, TellsMoviesFromStillsByTheirFirstBox) {
    // The brand outweighs the boxes that follow: CR3 is a still although it has a `moov`. The size
    // of the `ftyp` is not held against it, so 64 in a file of 12 bytes and 2 both still give a
    // movie, while a brand of two letters gives Other.
    const KindCase cases[] = {
        {"MP4", Movie("isom", 0, 1), IsoMediaKind::Movie},
        {"QuickTime", Movie("qt  ", 0, 1), IsoMediaKind::Movie},
        {"3GP", Movie("3gp5", 0, 1), IsoMediaKind::Movie},
        {"M4V", Movie("M4V ", 0, 1), IsoMediaKind::Movie},
        {"QuickTime without ftyp", Box("mdat", "x") + MovieBox(0, 1), IsoMediaKind::Movie},
        {"HEIF", FileType("heic") + Box("meta", ""), IsoMediaKind::Still},
        {"AVIF", FileType("avif") + Box("meta", ""), IsoMediaKind::Still},
        {"CR3", FileType("crx ") + MovieBox(0, 1), IsoMediaKind::Still},
        {"JPEG", fixtures::MinimalJpeg(), IsoMediaKind::Other},
        {"ftyp without a brand", Box("ftyp", "is"), IsoMediaKind::Other},
        {"ftyp past the end of the file", BoxOfSize(64, "ftyp", "isom"), IsoMediaKind::Movie},
        {"ftyp smaller than its header", BoxOfSize(2, "ftyp", "qt  "), IsoMediaKind::Movie},
        {"another first box", Box("abcd", "isom"), IsoMediaKind::Other},
        {"empty file", "", IsoMediaKind::Other},
    };
    const fixtures::TempTree tree;
    for (const KindCase& kindCase : cases) {
        SCOPED_TRACE(kindCase.what);
        tree.AddFile("file", kindCase.bytes, 0);
        const platform::FileReader file(tree.U16("file"));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(IsoMediaKindOf(file), kindCase.kind);
    }
}

} // namespace
