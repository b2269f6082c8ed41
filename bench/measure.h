// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// The processor time this process has used so far, in user and system mode, all its threads
// together.
double ProcessCpuSeconds();

// The most memory this process has held resident so far, in KiB.
long PeakResidentKiB();

} // namespace bench
