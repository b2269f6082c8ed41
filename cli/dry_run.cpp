#include "cli/dry_run.h"

#include "cli/output_line.h"
#include "engine/decimal_text.h"
#include "engine/system_error_text.h"
#include "engine/target_path.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"

#include <cstdint>

void PrintDryRun(std::u16string_view sourceRoot, const std::vector<std::u16string>& entries,
                 std::u16string_view datePattern, bool bCopy, bool bDateTaken,
                 const platform::StopEvent& stopEvent) {
    for (const std::u16string& entry : entries) {
        if (stopEvent.IsSet())
            return;
        const std::u16string source = platform::JoinPath(sourceRoot, entry);
        std::int64_t modifiedAt = 0;
        // A file gone since the run was listed would fail in the job as it fails here.
        if (!platform::GetModificationTime(source, modifiedAt)) {
            WriteLine(stdout, entry, u"Copy Error: " + GetSystemErrorText());
            continue;
        }
        bool bFileTime = true;
        const std::u16string subfolder =
            SubfolderTextOf(source, modifiedAt, datePattern, bDateTaken, bFileTime);
        WriteLine(stdout, entry, DoneRowText(subfolder, bDateTaken && bFileTime));
    }
    std::u16string summary;
    AppendDecimal(summary, static_cast<long long>(entries.size()));
    summary.append(bCopy ? u" files to copy" : u" files to move");
    WriteLine(stdout, summary);
}
