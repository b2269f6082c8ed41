// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace crash_test {

// Where a running child is killed: once it has printed atLine lines (0: never), after
// spinning for spinFor while the child runs on.
struct KillPoint {
    int atLine = 0;
    std::chrono::microseconds spinFor{0};
};

struct ChildOutcome {
    bool started = false;
    int linesRead = 0;
    bool killed = false;   // ended by our SIGKILL, not by itself
    bool finished = false; // its last line was the job's finish
    int exitCode = -1;     // when it exited by itself
};

// Runs the program with the arguments, reading its standard output line by line, and kills it
// with SIGKILL at the kill point.
ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const KillPoint& killPoint = {});

} // namespace crash_test
