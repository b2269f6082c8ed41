// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include "platform/win32/wide_text.h"

#include <string>
#include <windows.h>

namespace platform {

namespace {

// Only a console has a console mode; a pipe or a file does not.
bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

} // namespace

bool IsStandardErrorTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

bool IsStandardOutputTerminal() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

bool WriteConsoleText(std::FILE* stream, std::u16string_view text) {
    // Whether a stream is a console holds for the whole run: asked once, not for every line.
    static const bool bOutputConsole = IsConsole(STD_OUTPUT_HANDLE);
    static const bool bErrorConsole = IsConsole(STD_ERROR_HANDLE);
    DWORD standardHandle = 0;
    if (stream == stdout && bOutputConsole)
        standardHandle = STD_OUTPUT_HANDLE;
    else if (stream == stderr && bErrorConsole)
        standardHandle = STD_ERROR_HANDLE;
    else
        return false;
    // What the C library holds back goes first, so that the lines keep their order.
    std::fflush(stream);
    const HANDLE console = GetStdHandle(standardHandle);
    const std::wstring wide = win32::ToWide(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(wide.size() - done);
        if (WriteConsoleW(console, wide.data() + done, count, &written, nullptr) == 0 ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace platform
