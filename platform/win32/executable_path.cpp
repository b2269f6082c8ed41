// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_path.h"

#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

std::u16string ExecutablePath() {
    wchar_t buffer[kMaxPath];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, kMaxPath);
    // A full buffer means a cut path, which is worse than none.
    if (length == 0 || length >= kMaxPath)
        return {};
    return win32::FromWide(std::wstring_view(buffer, length));
}

bool IsFolderWritable(const std::u16string& folder) {
    const DWORD attributes = GetFileAttributesW(win32::ToWide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    // The folder's access rights decide, and only trying tells them: a file that is deleted as
    // its handle closes leaves nothing behind whatever happens after.
    const std::wstring probe = win32::ToWide(JoinPath(folder, u"vellumtide-write-probe.tmp"));
    const HANDLE file = CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

} // namespace platform
