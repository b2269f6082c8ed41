// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace settings_sandbox {

// Points the window's settings back at this test program's own scratch file, which every
// window test uses unless it chooses another.
void UseScratchSettings();

} // namespace settings_sandbox
