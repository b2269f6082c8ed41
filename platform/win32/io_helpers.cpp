// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/io_helpers.h"

#include "platform/last_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {

// Opens files by path, reads their identity, times and attributes from the handle, and deletes
// them through it. Most of it works on open handles rather than paths, so that a check and the
// step after it concern the same file even if its name has moved on. Failures are stored as the
// last error and reported as false, except that the open functions hand back the raw handle for
// the caller to test.
bool FailWithProgramError(int code) {
    SetLastErrorCode(code);
    return false;
}

// Both queries run before anything is stored, so a failure leaves info as it was.
bool ReadFileInfo(HANDLE file, FileInfo& info) {
    BY_HANDLE_FILE_INFORMATION byHandle{};
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandle(file, &byHandle) ||
        !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return FailWithSystemError();
    info.identity.volume = byHandle.dwVolumeSerialNumber;
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. High 1
    // and low 5 give 4294967301.
    info.identity.fileIndex =
        (static_cast<std::uint64_t>(byHandle.nFileIndexHigh) << 32) | byHandle.nFileIndexLow;
    info.size = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(byHandle.nFileSizeHigh) << 32) | byHandle.nFileSizeLow);
    info.lastAccess = basic.LastAccessTime;
    info.lastWrite = basic.LastWriteTime;
    info.change = basic.ChangeTime;
    info.attributes = byHandle.dwFileAttributes;
    info.links = byHandle.nNumberOfLinks;
    return true;
}

HANDLE OpenShared(std::u16string_view path, DWORD access, DWORD flags) {
    return CreateFileW(ToWide(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

HANDLE OpenForInfo(std::u16string_view path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened at all.
    return OpenShared(path, FILE_READ_ATTRIBUTES,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
}

HANDLE OpenForInfoThroughLinks(std::u16string_view path) {
    return OpenShared(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
}

// A failed query also gives None, so the caller treats the handle as an ordinary file.
ReparseKind ReparseKindOf(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return ReparseKind::None;
    return IsReparseTagNameSurrogate(tag.ReparseTag) ? ReparseKind::Link : ReparseKind::Other;
}

bool CheckRegularFileAt(std::u16string_view path) {
    const UniqueHandle file(OpenForInfo(path));
    FileInfo info;
    if (!file.Valid())
        return FailWithSystemError();
    // Tested before the attributes, so a link to a folder fails as a link and not as a folder.
    if (ReparseKindOf(file.Get()) == ReparseKind::Link)
        return FailWithProgramError(kErrorNotARegularFile);
    if (!ReadFileInfo(file.Get(), info))
        return false;
    return (info.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || FailWith(ERROR_ACCESS_DENIED);
}

bool DeleteOpenFile(HANDLE file) {
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // The times stay zero, which tells the system to leave them unchanged.
        FILE_BASIC_INFO writable{};
        const DWORD rest = basic.FileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
        // Zero attributes would likewise mean no change and leave the file read-only. A file with
        // only FILE_ATTRIBUTE_READONLY therefore gets FILE_ATTRIBUTE_NORMAL.
        writable.FileAttributes = rest != 0 ? rest : FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(file, FileBasicInfo, &writable, sizeof writable);
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) ||
           FailWithSystemError();
}

} // namespace platform::win32
