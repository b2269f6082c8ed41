// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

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

} // namespace platform
