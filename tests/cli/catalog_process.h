// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cli_test {

struct CatalogOutcome {
    // The exit status; the negated signal number when a signal ended the program.
    int status = -1;
    std::vector<std::string> outLines;
    std::string errText;
};

// Where the program's standard output goes.
enum class OutputTarget {
    Pipe,       // read by the test
    Terminal,   // a terminal of the test's own, read by the test
    ClosedPipe, // a pipe whose reader is gone before the program starts
    FullDevice, // /dev/full, where every write fails
    Closed,     // no standard output at all
};

struct CatalogRun {
    std::vector<std::string> arguments;
    // Standard error on a terminal of the test's own instead of a pipe.
    bool bErrorOnTerminal = false;
    // Called whenever more output has arrived, with all of it so far and the program's process
    // id.
    std::function<void(const CatalogOutcome& soFar, pid_t program)> onOutput = {};
    OutputTarget output = OutputTarget::Pipe;
    // The program starts with hang-ups ignored, as under nohup.
    bool bHangUpIgnored = false;
};

// Runs vellumtide-catalog as built, reading its standard output and error to the end.
CatalogOutcome RunCatalog(const CatalogRun& run);

} // namespace cli_test
