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

} // namespace

bool SetOnStopRequest(StopEvent& event) {
    g_pStopEvent.store(&event);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Writes to standard output go on after the handler instead of failing half-way.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

bool StopWasRequested() {
    return g_bStopRequested.load();
}

} // namespace platform
