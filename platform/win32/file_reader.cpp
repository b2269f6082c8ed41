// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_reader.h"

#include "platform/win32/wide_text.h"

#include <algorithm>
#include <windows.h>

namespace platform {

namespace {

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

FileReader::FileReader(std::u16string_view path) {
    // Others may go on writing, renaming or deleting the file while a few bytes are read.
    const HANDLE file = CreateFileW(win32::ToWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // A folder does not open without backup semantics; a pipe or a device opens, and is no
    // file on a disk.
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    m_size = size.QuadPart;
}

FileReader::~FileReader() {
    if (IsOpen())
        CloseHandle(HandleOf(m_handle));
}

std::int64_t FileReader::ReadOnceAt(std::int64_t offset, void* buffer, std::size_t size) const {
    const auto position = static_cast<std::uint64_t>(offset);
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD count = 0;
    if (ReadFile(HandleOf(m_handle), buffer,
                 static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD)), &count, &at))
        return count;
    // A read that starts at or past the end fails so on a handle opened for synchronous reads.
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

} // namespace platform
