// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/file_result.h"
#include "engine/copy_report.h"

// Translates the engine's report kinds into a file's outcome, and an outcome into its word in the
// JSON output. A kind not listed gives nullopt, on which JobOutput::SendCopyReport writes no line.
std::optional<LineOutcome> OutcomeOfReport(int reportKind, bool bCopy) {
    switch (reportKind) {
    case REPORT_DONE:
        return bCopy ? LineOutcome::Copied : LineOutcome::Moved;
    case REPORT_ALREADY_THERE:
        return LineOutcome::AlreadyThere;
    case REPORT_FAILED:
        return LineOutcome::Failed;
    default:
        return std::nullopt;
    }
}

std::string_view OutcomeName(LineOutcome outcome) {
    switch (outcome) {
    case LineOutcome::Copied:
        return "copied";
    case LineOutcome::Moved:
        return "moved";
    case LineOutcome::AlreadyThere:
        return "already there";
    case LineOutcome::Failed:
        return "failed";
    case LineOutcome::ToCopy:
        return "to copy";
    case LineOutcome::ToMove:
        return "to move";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "failed";
}
