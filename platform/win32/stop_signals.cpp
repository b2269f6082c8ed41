// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stop_signals.h"

#include <atomic>
#include <windows.h>

namespace platform {

namespace {

std::atomic<StopEvent*> g_pStopEvent{nullptr};
std::atomic<bool> g_bStopRequested{false};

// The system calls this on a thread of its own, so setting the event is all it takes.
BOOL WINAPI OnConsoleControl(DWORD control) {
    if (control != CTRL_C_EVENT && control != CTRL_BREAK_EVENT && control != CTRL_CLOSE_EVENT)
        return FALSE;
    g_bStopRequested.store(true);
    if (StopEvent* event = g_pStopEvent.load())
        event->Set();
    return TRUE;
}

} // namespace

bool SetOnStopRequest(StopEvent& event) {
    g_pStopEvent.store(&event);
    return SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
}

bool StopWasRequested() {
    return g_bStopRequested.load();
}

} // namespace platform
