// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/win32/source_file.h"
#include "platform/win32/staged_copy.h"

namespace platform {

bool CopyFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing) {
    win32::UniqueHandle sourceFile;
    win32::FileInfo sourceInfo;
    win32::StagedCopy copy;
    if (win32::OpenSourceFile(source, sourceFile, sourceInfo) &&
        copy.Write(sourceFile.Get(), sourceInfo, target, progress, context, existing,
                   win32::Durability::WriteBack) &&
        copy.Publish(existing))
        return true;
    // A copy refused by an existing target reports it as the system's own copy does, where a
    // rename reports ERROR_ALREADY_EXISTS.
    if (GetLastErrorCode() == ERROR_ALREADY_EXISTS)
        SetLastErrorCode(ERROR_FILE_EXISTS);
    return false;
}

} // namespace platform
