// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// The RUNS of "PROGRAM ROOT [RUNS]": the default when absent, 0 (after a message on
// standard error) when the arguments are wrong.
int RunsFromArguments(int argc, char** argv, int defaultRuns);

// The operation of "PROGRAM SRC OUT copy|move [date-taken]": true for copy, false for move,
// with dateTaken set when the job goes by dates taken. False after a message on standard
// error, with valid set false, when the arguments are wrong.
bool CopyFromArguments(int argc, char** argv, bool& valid, bool& dateTaken);

} // namespace bench
