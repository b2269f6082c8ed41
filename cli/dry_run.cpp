// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/dry_run.h"

#include "cli/output_line.h"
#include "engine/decimal_text.h"
#include "engine/source_times.h"
#include "engine/system_error_text.h"
#include "engine/target_path.h"
#include "platform/last_error.h"

void PrintDryRun(std::u16string_view sourceRoot, const std::vector<std::u16string>& entries,
                 std::u16string_view datePattern, bool bCopy, bool bDateTaken,
                 const platform::StopEvent& stopEvent) {
    const std::vector<SourceTime> times = ReadSourceTimes(sourceRoot, entries);
    const std::vector<PlannedDate> plannedDates =
        bDateTaken ? PlanDatesTaken(sourceRoot, entries, &stopEvent) : std::vector<PlannedDate>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (stopEvent.IsSet())
            return;
        const std::u16string& entry = entries[i];
        // A file gone since the run was listed would fail in the job as it fails here.
        if (times[i].errorCode != 0) {
            platform::SetLastErrorCode(times[i].errorCode);
            WriteLine(stdout, entry, u"Copy Error: " + GetSystemErrorText());
            continue;
        }
        const EntryTarget target = EntryTargetOf(bDateTaken ? &plannedDates[i] : nullptr,
                                                 times[i].secondsSinceEpoch, datePattern);
        WriteLine(stdout, entry, DoneRowText(target));
    }
    std::u16string summary;
    AppendDecimal(summary, static_cast<long long>(entries.size()));
    summary.append(bCopy ? u" files to copy" : u" files to move");
    WriteLine(stdout, summary);
}
