// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/completion_service.h"

#include <objbase.h>
#include <windows.h>

namespace platform {

// The system's path completion is a COM object of the window's thread, which wants COM set up
// there as a single-threaded apartment.
bool InitialiseCompletionService() {
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void ReleaseCompletionService() {
    CoUninitialize();
}

} // namespace platform
