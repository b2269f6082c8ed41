// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/file_result.h"
#include "engine/copy_report.h"

std::optional<FileOutcome> OutcomeOfReport(int reportKind, bool bCopy) {
    switch (reportKind) {
    case REPORT_DONE:
        return bCopy ? FileOutcome::Copied : FileOutcome::Moved;
    case REPORT_FAILED:
        return FileOutcome::Failed;
    // A kind the engine sends for a file it found already at its target, the same file, goes
    // to FileOutcome::AlreadyThere here.
    default:
        return std::nullopt;
    }
}

std::string_view OutcomeName(FileOutcome outcome) {
    switch (outcome) {
    case FileOutcome::Copied:
        return "copied";
    case FileOutcome::Moved:
        return "moved";
    case FileOutcome::AlreadyThere:
        return "already there";
    case FileOutcome::Failed:
        return "failed";
    case FileOutcome::ToCopy:
        return "to copy";
    case FileOutcome::ToMove:
        return "to move";
    }
    return "failed";
}
