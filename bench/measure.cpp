// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/measure.h"

#include <sys/resource.h>

namespace bench {

// Measures wall time on a steady clock, and processor time and peak memory with getrusage for the
// whole process. Processor time counts from the start of the process, so a stretch of work is the
// difference of two readings. Both getrusage functions give -1 on failure.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto seconds = [](const timeval& time) {
        // 2 s and 500000 microseconds make 2.5.
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakResidentKiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return usage.ru_maxrss; // KiB on Linux
}

} // namespace bench
