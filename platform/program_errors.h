// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The text of one of the program's own error codes (last_error.h), or empty for any other code.
std::u16string ProgramErrorMessage(int code);

} // namespace platform
