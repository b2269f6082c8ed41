#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// The processor time every thread of this process has used so far, user and system together.
double CpuSeconds();

// The most memory this process has held resident so far, in KiB.
long PeakResidentKiB();

} // namespace bench
