#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <string>

// What the metadata library needs of a PNG of any size, in memory: its signature, then those
// of its chunks that hold metadata, each of at most kMaxPngChunkBytes and all of them together
// of at most kMaxPngMetadataBytes, then its end.

constexpr std::int64_t kMaxPngChunkBytes = std::int64_t{4} * 1024 * 1024;
constexpr std::int64_t kMaxPngMetadataBytes = std::int64_t{16} * 1024 * 1024;

bool IsPng(const platform::FileReader& file);

// The copy; a chunk too large, or beyond the most chunks a real PNG has, is left out.
std::string CopyPngMetadata(const platform::FileReader& file);
