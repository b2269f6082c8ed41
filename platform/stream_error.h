// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The system's error code for the C library's last failed stream call on this thread, such as a
// write or close of standard output, in the form SystemErrorMessage takes.
int LastStreamErrorCode();

} // namespace platform
