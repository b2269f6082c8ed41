// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments, the program's name first, as UTF-8. On Windows they are read from
// the UTF-16 command line: main's argv holds them in the ANSI code page, which turns every
// character it lacks into '?'.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace platform
