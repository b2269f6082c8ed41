// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_arguments.h"

#include "platform/text_convert.h"
#include "platform/win32/wide_text.h"

#include <windows.h>
// After <windows.h>, on which it stands.
#include <shellapi.h>

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Without memory for the split, the ANSI arguments are better than none.
    if (wide == nullptr)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        arguments.push_back(ToUtf8(win32::FromWide(wide[index])));
    LocalFree(wide);
    return arguments;
}

} // namespace platform
