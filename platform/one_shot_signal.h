#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

// A signal set once by one thread and waited for by another. The waiter spins for a short
// while before it sleeps: a hand-off that is answered within microseconds then costs no
// wake-up of the waiting thread. It sleeps on a mutex and a condition variable, as the atomic
// waits of the MinGW-w64 runtime that the Windows form is built with can miss a wake-up.
class OneShotSignal {
public:
    void Set();
    void Wait() const;

private:
    std::atomic<bool> m_set{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_setWhileAsleep;
};

} // namespace platform
