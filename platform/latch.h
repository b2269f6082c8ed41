// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace platform {

// A count that threads bring down to zero while others wait for it, as std::latch does, but
// sleeping on a mutex and a condition variable: the atomic waits of the MinGW-w64 runtime that
// the Windows form is built with can miss a wake-up and sleep for ever.
class Latch {
public:
    explicit Latch(std::ptrdiff_t count) : m_count(count) {}
    Latch(const Latch&) = delete;
    Latch& operator=(const Latch&) = delete;

    void CountDown();
    void Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_reachedZero;
    std::ptrdiff_t m_count;
};

} // namespace platform
