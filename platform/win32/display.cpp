// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display.h"

namespace platform {

// A Windows session always has its desktop to show a window on.
bool IsDisplayMissing() {
    return false;
}

} // namespace platform
