// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <string>

// What the metadata library needs of a WebP of any size, in memory: its header, then its
// extended header and its chunks of Exif, of at most kMaxWebpExifChunkBytes (a JPEG's Exif
// segment: the library parses every value of every Exif directory, and a few megabytes of
// directories whose values overlap cost it gigabytes), and of XMP, of at most
// kMaxWebpXmpChunkBytes. A WebP keeps these after its picture.

constexpr std::int64_t kMaxWebpExifChunkBytes = std::int64_t{64} * 1024;
constexpr std::int64_t kMaxWebpXmpChunkBytes = std::int64_t{4} * 1024 * 1024;

bool IsWebp(const platform::FileReader& file);

// The copy; a chunk too large, or beyond the most chunks a real WebP has, is left out.
std::string CopyWebpMetadata(const platform::FileReader& file);
