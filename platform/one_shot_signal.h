// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// A signal set once by one thread and waited for by another, which sleeps until it is set. A
// mutex and a condition variable rather than an atomic wait, as the atomic waits of the
// MinGW-w64 runtime that the Windows form is built with can miss a wake-up. The setter must
// keep the signal alive until Set has returned.
class OneShotSignal {
public:
    void Set();
    void Wait() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_setWhileAsleep;
    bool m_set = false;
};

} // namespace platform
