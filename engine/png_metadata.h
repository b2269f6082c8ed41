// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <string>

// What the metadata library needs of a PNG of any size, in memory: its signature, then those
// of its chunks that hold metadata, all of them together of at most kMaxPngMetadataBytes, then
// its end. A chunk of XMP may be of kMaxPngXmpChunkBytes; any other, which may hold Exif, of no
// more than a JPEG's Exif segment, kMaxPngExifChunkBytes: the library parses every value of
// every Exif directory, and a few megabytes of directories whose values overlap cost it
// gigabytes.

constexpr std::int64_t kMaxPngXmpChunkBytes = std::int64_t{4} * 1024 * 1024;
constexpr std::int64_t kMaxPngExifChunkBytes = std::int64_t{64} * 1024;
constexpr std::int64_t kMaxPngMetadataBytes = std::int64_t{16} * 1024 * 1024;

bool IsPng(const platform::FileReader& file);

// The copy; a chunk too large, or beyond the most chunks a real PNG has, is left out.
std::string CopyPngMetadata(const platform::FileReader& file);
