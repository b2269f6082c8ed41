// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace engine_test {

// How a child process ended: normally with its exit status, or killed by a signal.
struct ChildEnd {
    bool exited = false;
    int status = 0;
    int signal = 0;

    // "exit status 0", "killed by signal 11 (Segmentation fault)".
    std::string Text() const;
};

// Runs the work in a child process limited to the address space and CPU seconds given, and
// reports how the child ended; the work's result is the child's exit status. Memory refused
// at the limit aborts the child. Under the address
// sanitizers, which reserve far more address space than any limit allows, only the CPU time is
// limited.
ChildEnd RunLimited(const std::function<int()>& work, unsigned long addressSpaceBytes,
                    unsigned long cpuSeconds);

} // namespace engine_test
