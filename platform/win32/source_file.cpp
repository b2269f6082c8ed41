// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/source_file.h"

#include "platform/last_error.h"

namespace platform::win32 {

namespace {

HANDLE OpenForReading(std::u16string_view path, DWORD flags) {
    return OpenShared(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN | flags);
}

} // namespace

bool OpenSourceFile(std::u16string_view path, UniqueHandle& file, FileInfo& info) {
    // Opened as what stands at the path, so that a link is refused rather than followed; any
    // other reparse point is opened again as the file the system makes of it.
    file.Reset(OpenForReading(path, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file.Valid())
        return FailWithSystemError();
    switch (ReparseKindOf(file.Get())) {
    case ReparseKind::Link:
        return FailWithProgramError(kErrorNotARegularFile);
    case ReparseKind::Other:
        file.Reset(OpenForReading(path, 0));
        if (!file.Valid())
            return FailWithSystemError();
        break;
    case ReparseKind::None:
        break;
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return FailWith(ERROR_NOT_SUPPORTED);
    if (!ReadFileInfo(file.Get(), info))
        return false;
    if ((info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FailWith(ERROR_ACCESS_DENIED);
    return true;
}

} // namespace platform::win32
