// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Whether standard error is a terminal a person watches, rather than a pipe or a file.
bool IsStandardErrorTerminal();

// The same for standard output.
bool IsStandardOutputTerminal();

} // namespace platform
