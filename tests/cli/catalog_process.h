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

struct CatalogRun {
    std::vector<std::string> arguments;
    // Standard error on a terminal of the test's own instead of a pipe.
    bool bErrorOnTerminal = false;
    // Called with each line of standard output as it arrives and the program's process id.
    std::function<void(const std::string& line, pid_t program)> onLine;
};

// Runs vellumtide-catalog as built, reading its standard output and error to the end.
CatalogOutcome RunCatalog(const CatalogRun& run);

} // namespace cli_test
