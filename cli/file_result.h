// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What became of one file of the run, or would become of it in a dry run.
enum class LineOutcome {
    Copied,
    Moved,
    AlreadyThere, // the same file stood at the target: nothing was written
    Failed,
    ToCopy, // a dry run's
    ToMove,
};

// The outcome of a job's report of the kind (REPORT_DONE, REPORT_ALREADY_THERE, REPORT_FAILED);
// none for a report that ends no file. Every kind of the engine that ends a file is told here, and
// nowhere else.
std::optional<LineOutcome> OutcomeOfReport(int reportKind, bool bCopy);

// The outcome as --json names it.
std::string_view OutcomeName(LineOutcome outcome);

struct FileResult {
    std::size_t index = 0;
    std::u16string_view entry;  // relative to the source root, as the plain line shows it
    std::u16string_view source; // the whole path
    std::u16string_view target; // the whole path; empty where no target was reached
    std::u16string_view text;   // the result column of the plain line
    LineOutcome outcome = LineOutcome::Failed;
    int errorCode = 0;      // Failed only
    std::int64_t bytes = 0; // the file's size at its target, or at its source in a dry run
};

// The end of a run, for its last line.
struct RunEnd {
    std::size_t files = 0;
    int doneCount = 0;
    int alreadyThereCount = 0; // skipped, as the failures are, but no failure
    int failureCount = 0;
    bool bCopy = true;
    bool bDryRun = false;
    bool bStopped = false;
    int exitStatus = 0;
};
