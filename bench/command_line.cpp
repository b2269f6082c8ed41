// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Reads the bench programs' arguments and says on standard error what is wrong with them. Neither
// function ends the program: main must check for 0, or for valid being false, before it goes on.
int RunsFromArguments(int argc, char** argv, int defaultRuns) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s ROOT [RUNS]\n", argv[0]);
        return 0;
    }
    // atoi gives 0 for text that does not start with a number, so the check below refuses "abc"
    // along with 0 and -2.
    const int runs = argc == 3 ? std::atoi(argv[2]) : defaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 0;
    }
    return runs;
}

bool CopyFromArguments(int argc, char** argv, bool& valid, bool& dateTaken) {
    // A fifth argument other than date-taken leaves operationGiven false too, so the whole line is
    // refused rather than the word ignored.
    dateTaken = argc == 5 && std::strcmp(argv[4], "date-taken") == 0;
    const bool operationGiven = argc == 4 || dateTaken;
    const bool copy = operationGiven && std::strcmp(argv[3], "copy") == 0;
    const bool move = operationGiven && std::strcmp(argv[3], "move") == 0;
    valid = copy || move;
    if (!valid)
        std::fprintf(stderr, "usage: %s SRC OUT copy|move [date-taken]\n", argv[0]);
    return copy;
}

} // namespace bench
