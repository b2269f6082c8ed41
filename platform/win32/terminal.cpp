#include "platform/terminal.h"

#include <windows.h>

namespace platform {

bool IsStandardErrorTerminal() {
    // Only a console has a console mode; a pipe or a file does not.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

} // namespace platform
