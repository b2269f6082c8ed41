// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/temp_name.h"

#include <atomic>
#include <ctime>
#include <sys/random.h>
#include <unistd.h>

namespace platform {

std::uint64_t TemporaryNameBits() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits))
        return bits;
    // Without the kernel's generator, process, clock and a counter still differ per call.
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(getpid()) << 40) ^
           (static_cast<std::uint64_t>(now.tv_nsec) << 8) ^ static_cast<std::uint64_t>(now.tv_sec) ^
           (counter.fetch_add(1) * 0x9E3779B97F4A7C15u);
}

} // namespace platform
