// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_stamp.h"

#include "platform/win32/io_helpers.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <cwchar>
#include <string>

namespace platform {

namespace {

// The system clock moves one tick (about 16 milliseconds) at a time; this leaves room for
// many, and for a file system that writes a folder's times a little after the change.
constexpr FolderTime kMargin = 10000000; // one second in 100-nanosecond intervals

FolderTime TimeOf(const LARGE_INTEGER& time) {
    return static_cast<FolderTime>(time.QuadPart);
}

// NTFS and ReFS stamp a folder at every change of its entries; FAT keeps no change time and
// a network drive shows what the server said a while ago.
bool KeepsFolderTimes(const std::wstring& path) {
    wchar_t volume[MAX_PATH + 1] = {};
    wchar_t system[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1))
        return false;
    const UINT type = GetDriveTypeW(volume);
    if (type != DRIVE_FIXED && type != DRIVE_REMOVABLE && type != DRIVE_RAMDISK)
        return false;
    if (!GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, nullptr, system, MAX_PATH + 1))
        return false;
    return std::wcscmp(system, L"NTFS") == 0 || std::wcscmp(system, L"ReFS") == 0;
}

} // namespace

FolderTime FolderClockNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<FolderTime>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) |
                                   now.dwLowDateTime);
}

bool ReadFolderStamp(std::u16string_view folder, FolderStamp& stamp) {
    const std::wstring path = win32::ToWide(folder);
    // Opened through a junction or link to the folder it names, as a search of it lists.
    const win32::UniqueHandle handle(CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.Valid())
        return win32::FailWithSystemError();
    win32::FileInfo info;
    if (!win32::ReadFileInfo(handle.Get(), info))
        return false;
    if ((info.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return win32::FailWith(ERROR_DIRECTORY);
    if (!KeepsFolderTimes(path))
        return win32::FailWith(ERROR_NOT_SUPPORTED);
    stamp.identity = info.identity;
    stamp.modified = TimeOf(info.lastWrite);
    stamp.changed = TimeOf(info.change);
    return true;
}

bool StampPrecedes(const FolderStamp& stamp, FolderTime moment) {
    return stamp.modified < moment - kMargin && stamp.changed < moment - kMargin;
}

} // namespace platform
