// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The folder where this user's programs keep their settings, each in a folder of its own:
// $XDG_CONFIG_HOME when it is set, else ~/.config. Empty when the system names none.
std::u16string UserConfigFolder();

} // namespace platform
