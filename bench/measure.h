#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// The most memory this process has held resident so far, in KiB.
long PeakResidentKiB();

} // namespace bench
