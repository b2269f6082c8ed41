// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The full path of the running executable; empty when it cannot be read.
std::u16string ExecutablePath();

// True when files can be created in that folder by this process.
bool IsFolderWritable(const std::u16string& folder);

} // namespace platform
