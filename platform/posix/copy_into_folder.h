#pragma once

#include "platform/file_ops.h"
#include "platform/posix/unique_fd.h"

#include <string_view>
#include <sys/stat.h>

namespace platform::posix {

// Opens a regular file for reading and reads its status. Folders are refused with EISDIR and
// other kinds (pipes, devices, sockets) with ENOTSUP; false with the last error set.
bool OpenSourceFile(std::u16string_view path, UniqueFd& fd, struct stat& status);

// Whether the copy must be on disk before the call returns: only when the source is about to
// be deleted. A plain copy keeps its source, so it is left to the system's own write-back.
enum class Durability { WriteBack, FlushToDisk };

// Copies the open source to the target path with the source's permission bits and times,
// through a temporary file in the target folder that only a complete copy leaves under the
// target's name. Fail refuses an existing target atomically (EEXIST).
// False with the last error set, ECANCELED for a cancel; nothing is left behind then.
bool CopyIntoFolder(int sourceFd, const struct stat& sourceStatus, std::u16string_view target,
                    ProgressCallback progress, void* context, ExistingTarget existing,
                    Durability durability);

} // namespace platform::posix
