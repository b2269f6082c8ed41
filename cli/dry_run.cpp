// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/dry_run.h"

#include "cli/result_lines.h"
#include "engine/source_times.h"
#include "engine/system_error_text.h"
#include "engine/target_path.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/path_text.h"

// Shows what a job would do with each entry of the run, without copying or moving anything. File
// times, and the dates taken if asked for, are read for all entries first; the loop then works out
// each destination and writes one line per entry through FileResultWriter, and WriteRunEnd closes
// the output with the counts. The times and planned dates are matched to the entries by index, so
// the three must keep the same order.
void PrintDryRun(const DryRun& run, const platform::StopEvent& stopEvent) {
    const std::vector<SourceTime> times = ReadSourceTimes(run.sourceRoot, run.entries);
    const std::vector<PlannedDate> plannedDates =
        run.bDateTaken ? PlanDatesTaken(run.sourceRoot, run.entries, &stopEvent)
                       : std::vector<PlannedDate>();
    int listed = 0;
    int failed = 0;
    FileResultWriter lines(run.bJson);
    // The whole paths go in JSON lines alone.
    std::u16string source;
    std::u16string target;
    for (std::size_t i = 0; i < run.entries.size(); ++i) {
        // A stop leaves without the closing line, which is why the one below can give bStopped as
        // false.
        if (stopEvent.IsSet())
            return;
        const std::u16string& entry = run.entries[i];
        if (run.bJson)
            platform::JoinPathInto(run.sourceRoot, entry, source);
        FileResult result;
        result.index = i;
        result.entry = entry;
        result.source = source;
        // A file gone since the run was listed would fail in the job as it fails here.
        if (times[i].errorCode != 0) {
            // GetSystemErrorText takes no code, so the one kept from reading the times is put back
            // as the last error first; later calls may have changed it.
            platform::SetLastErrorCode(times[i].errorCode);
            const std::u16string text = u"Copy Error: " + GetSystemErrorText();
            result.text = text;
            result.errorCode = times[i].errorCode;
            lines.Write(result);
            ++failed;
            continue;
        }
        // Without bDateTaken the planned dates are an empty vector, so it must not be indexed
        // then; the null pointer leaves the file time to decide.
        const EntryTarget destination = EntryTargetOf(run.bDateTaken ? &plannedDates[i] : nullptr,
                                                      times[i].secondsSinceEpoch, run.datePattern);
        const std::u16string text = DoneRowText(destination);
        result.text = text;
        result.outcome = run.bCopy ? LineOutcome::ToCopy : LineOutcome::ToMove;
        if (run.bJson) {
            // Only the file's name is carried over, not its source subfolder: entry a/x.jpg with
            // output /out and destination subfolder 2024 gives /out/2024/x.jpg.
            target = platform::JoinPath(platform::JoinPath(run.outputFolder, destination.subfolder),
                                        platform::FinalComponent(entry));
            result.target = target;
            // A size that cannot be read is given as 0, and the entry still counts as listed.
            if (!platform::GetFileSize(source, result.bytes))
                result.bytes = 0;
        }
        lines.Write(result);
        ++listed;
    }
    // Reached only after the whole run, so the two counts add up to its files: of 5 entries with
    // one unreadable time, 4 are listed and 1 failed.
    WriteRunEnd({.files = run.entries.size(),
                 .doneCount = listed,
                 .failureCount = failed,
                 .bCopy = run.bCopy,
                 .bDryRun = true,
                 .bStopped = false,
                 .exitStatus = 0},
                run.bJson);
}
