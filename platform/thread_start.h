// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

using ThreadEntry = void (*)(void* argument);

// Starts a detached thread running entry(argument). Returns false, having started nothing,
// when the system refuses a thread.
bool StartDetachedThread(ThreadEntry entry, void* argument);

} // namespace platform
