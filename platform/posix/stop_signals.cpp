// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

// A signal handler may only touch lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free);

std::atomic<StopEvent*> g_pStopEvent{nullptr};
std::atomic<bool> g_bStopRequested{false};

void OnStopSignal(int /*signal*/) {
    g_bStopRequested.store(true);
    if (StopEvent* event = g_pStopEvent.load())
        event->Set();
}

// Takes the signal as a stop request, unless the program was started with it ignored.
bool CatchUnlessIgnored(int signal, const struct sigaction& action) {
    struct sigaction inherited = {};
    if (sigaction(signal, nullptr, &inherited) != 0)
        return false;
    if (inherited.sa_handler == SIG_IGN)
        return true;
    return sigaction(signal, &action, nullptr) == 0;
}

} // namespace

bool SetOnStopRequest(StopEvent& event) {
    g_pStopEvent.store(&event);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Writes to standard output go on after the handler instead of failing half-way.
    action.sa_flags = SA_RESTART;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return CatchUnlessIgnored(SIGINT, action) && CatchUnlessIgnored(SIGTERM, action) &&
           CatchUnlessIgnored(SIGHUP, action) && sigaction(SIGPIPE, &ignore, nullptr) == 0;
}

bool StopWasRequested() {
    return g_bStopRequested.load();
}

} // namespace platform
