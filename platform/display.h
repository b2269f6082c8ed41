// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Whether the window has nowhere to show: no display server named, and no Qt platform chosen
// by hand (offscreen, for one).
bool IsDisplayMissing();

} // namespace platform
