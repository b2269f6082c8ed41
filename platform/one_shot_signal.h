#pragma once

#include <atomic>

namespace platform {

// A signal set once by one thread and waited for by another. The waiter spins for a short
// while before it sleeps: a hand-off that is answered within microseconds then costs no
// wake-up of the waiting thread.
class OneShotSignal {
public:
    void Set();
    void Wait() const;

private:
    std::atomic<bool> m_set{false};
};

} // namespace platform
