// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include <unistd.h>

namespace platform {

// Asks isatty about standard error and output, where a failure such as a closed descriptor counts
// as no terminal.
bool IsStandardErrorTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

bool IsStandardOutputTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

// Writes nothing, whatever the text.
bool WriteConsoleText(std::FILE* /*stream*/, std::u16string_view /*text*/) {
    return false;
}

} // namespace platform
