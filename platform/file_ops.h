// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class ProgressAction { Continue, Cancel };

// Called on the copying thread after each block, with the file's size and the bytes
// transferred so far (once with 0 of 0 for an empty file).
using ProgressCallback = ProgressAction (*)(std::int64_t totalBytes, std::int64_t transferredBytes,
                                            void* context);

enum class ExistingTarget { Fail, Replace };

// Copies the file with its modification time and permission bits. The target appears under
// its name only when complete; a refused, failed or cancelled copy leaves no target behind
// (and an existing one untouched). A source that changed while it was read fails with
// kErrorSourceChanged. Returns false and sets the last error on failure; a cancel sets
// kErrorCancelled.
bool CopyFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing);

// A rename on one filesystem, which moves no data and makes no progress calls; across
// filesystems a copy as above, flushed to disk, then the source deleted while its path still
// names the file copied. A failure never costs a file that stood under the target's name, nor
// a complete copy whose source may be gone: a source that was replaced meanwhile
// (kErrorSourceReplaced) or refused its deletion late leaves the copy beside it under a new
// target's name; otherwise the source stays in place and no target is left.
bool MoveFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing);

// True when a file, folder or anything else stands at that path.
bool PathExists(std::u16string_view path);

// True when a folder, or a link to one, stands at that path.
bool IsFolder(std::u16string_view path);

// True when a folder itself stands at that path, as a run's listing takes one, not a link to it.
bool IsRealFolder(std::u16string_view path);

// The size in bytes; false when it cannot be read.
bool GetFileSize(std::u16string_view path, std::int64_t& bytes);

} // namespace platform
