// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

// Calls work(i) once for every i below count and returns when every call has returned. The
// calls run at the same time on the calling thread and on up to maxThreads - 1 threads more, in
// no fixed order; when no other thread can be started, all of them run on the calling thread.
void ForEachIndexConcurrently(std::size_t count, unsigned maxThreads,
                              const std::function<void(std::size_t)>& work);
