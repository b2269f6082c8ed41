// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"
#include "platform/posix/source_file.h"
#include "platform/posix/staged_copy.h"

namespace platform {

// Opens, writes and publishes in that order, stopping at the first failure, so an incomplete copy
// is not published. The source stays in place, so the copy need not be flushed to disk.
bool CopyFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing) {
    posix::UniqueFd sourceFd;
    struct stat sourceStatus;
    posix::StagedCopy copy;
    return posix::OpenSourceFile(source, sourceFd, sourceStatus) &&
           copy.Write(sourceFd.Get(), sourceStatus, target, progress, context, existing,
                      posix::Durability::WriteBack) &&
           copy.Publish(existing);
}

} // namespace platform
