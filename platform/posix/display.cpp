// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display.h"

#include <cstdlib>

namespace platform {

// One variable with a non-empty value is enough to count as a display; an empty one counts as
// unset.
bool IsDisplayMissing() {
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM");
}

} // namespace platform
