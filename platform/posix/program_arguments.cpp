// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_arguments.h"

namespace platform {

// Copies the arguments, program name included; an argc of 0 gives none.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

} // namespace platform
