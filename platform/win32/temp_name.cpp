// SPDX-License-Identifier: GPL-3.0-or-later
// rand_s is declared only on request.
#define _CRT_RAND_S

#include "platform/temp_name.h"

#include <atomic>
#include <stdlib.h>
#include <windows.h>

namespace platform {

std::uint64_t TemporaryNameBits() {
    unsigned int high = 0;
    unsigned int low = 0;
    if (rand_s(&high) == 0 && rand_s(&low) == 0)
        return (static_cast<std::uint64_t>(high) << 32) | low;
    // Without the system's generator, process, clock and a counter still differ per call.
    static std::atomic<std::uint64_t> counter{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return (static_cast<std::uint64_t>(GetCurrentProcessId()) << 40) ^
           static_cast<std::uint64_t>(now.QuadPart) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15u);
}

} // namespace platform
