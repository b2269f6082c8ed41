// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform::win32 {

// Takes the system's last error of the call that just failed as this layer's last error and
// returns false, for one-line failure paths.
bool FailWithSystemError();

// Sets the code as this layer's last error and returns false.
bool FailWith(unsigned long code);

} // namespace platform::win32
