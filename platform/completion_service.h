// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// What the window's path completion needs from the system, set up per thread. Each
// successful initialisation is balanced by one release.
bool InitialiseCompletionService();
void ReleaseCompletionService();

} // namespace platform
