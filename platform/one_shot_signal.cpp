#include "platform/one_shot_signal.h"

#include "platform/spin_pause.h"

#include <chrono>

namespace platform {

namespace {

// Long enough to cover a window handling one report, short enough that a waiter behind a
// busy window soon sleeps instead of burning its core.
constexpr auto kSpinFor = std::chrono::microseconds(100);
constexpr int kChecksBetweenClockReads = 64;

} // namespace

void OneShotSignal::Set() {
    const std::lock_guard lock(m_mutex);
    m_set.store(true, std::memory_order_release);
    m_setWhileAsleep.notify_all();
}

void OneShotSignal::Wait() const {
    const auto spinUntil = std::chrono::steady_clock::now() + kSpinFor;
    do {
        for (int check = 0; check < kChecksBetweenClockReads; ++check) {
            if (m_set.load(std::memory_order_acquire))
                return;
            PauseBriefly();
        }
    } while (std::chrono::steady_clock::now() < spinUntil);
    std::unique_lock lock(m_mutex);
    m_setWhileAsleep.wait(lock, [this] { return m_set.load(std::memory_order_acquire); });
}

} // namespace platform
