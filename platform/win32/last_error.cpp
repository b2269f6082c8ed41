// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_error.h"

#include "platform/program_errors.h"
#include "platform/win32/system_failure.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

const int kErrorCancelled = ERROR_REQUEST_ABORTED;

namespace {

void DropTrailingLineBreaks(std::wstring_view& text) {
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.remove_suffix(1);
}

} // namespace

// A copy refuses with the first, a rename (and so a move) with the second.
bool IsTargetExistsError(int code) {
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

std::u16string SystemErrorMessage(int code) {
    if (code == 0)
        return {};
    if (std::u16string own = ProgramErrorMessage(code); !own.empty())
        return own;
    wchar_t* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives the system's buffer.
    const DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), LANG_USER_DEFAULT,
                                        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr)
        return {};
    std::wstring_view text(buffer, length);
    DropTrailingLineBreaks(text);
    std::u16string message = win32::FromWide(text);
    LocalFree(buffer);
    return message;
}

namespace win32 {

bool FailWithSystemError() {
    return FailWith(GetLastError());
}

bool FailWith(unsigned long code) {
    SetLastErrorCode(static_cast<int>(code));
    return false;
}

} // namespace win32

} // namespace platform
