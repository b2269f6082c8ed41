// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace platform::win32 {

// Owns a file handle and closes it when it goes.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : m_handle(handle) {}
    ~UniqueHandle() {
        if (Valid())
            CloseHandle(m_handle);
    }
    // A copy would close the same handle a second time.
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE Get() const { return m_handle; }
    // Both values mean empty: CreateFileW reports failure as INVALID_HANDLE_VALUE, other Win32
    // calls as null.
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    // Gives up ownership.
    HANDLE Release() {
        const HANDLE handle = m_handle;
        // Emptied so that the destructor leaves the handle to its new owner.
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Closes the held handle before taking the new one, so the two must differ.
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (Valid())
            CloseHandle(m_handle);
        m_handle = handle;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

} // namespace platform::win32
