// vellumtide-catalog: the window's whole job from the command line, with its texts and rules.

#include "cli/catalog_options.h"
#include "cli/dry_run.h"
#include "cli/exit_status.h"
#include "cli/job_output.h"
#include "cli/output_line.h"
#include "engine/copy_thread.h"
#include "engine/date_taken.h"
#include "engine/file_range.h"
#include "engine/job_summary.h"
#include "engine/report_hand_off.h"
#include "engine/start_checks.h"
#include "platform/stop_event.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

int RunJob(const CatalogOptions& options, const std::u16string& sourceRoot,
           const std::vector<std::u16string>& entries, const std::u16string& datePattern) {
    const bool bCopy = !options.bMove;
    std::optional<ProgressLine> progress;
    if (!options.bQuiet && platform::IsStandardErrorTerminal())
        progress.emplace(stderr, static_cast<int>(entries.size()));

    // The worker may still be leaving its last call when that call has been answered, so what
    // it calls into lives until the process ends: the hand-off, whose lock the worker may still
    // be leaving then, is not even destroyed as the program exits.
    static platform::StopEvent stopEvent;
    static JobOutput output(entries, progress);
    static ReportHandOff& handOff = *new ReportHandOff(output);

    if (!platform::SetOnStopRequest(stopEvent)) {
        std::fputs("vellumtide-catalog: Ctrl+C could not be made to stop the job cleanly\n",
                   stderr);
        return EXIT_SOME_FAILED;
    }
    CCopyThread* worker = CCopyThread::CreateSuspended();
    if (worker == nullptr) {
        std::fputs("vellumtide-catalog: no thread could be started for the job\n", stderr);
        return EXIT_SOME_FAILED;
    }
    worker->SetJob(sourceRoot, options.strOutputFolder, datePattern, entries, bCopy,
                   options.bOverwrite, options.bDateTaken);
    worker->m_hStopEvent = &stopEvent;
    worker->m_pReportWnd = &handOff;
    worker->ResumeThread();
    handOff.ServeUntilFinished();

    WriteLine(stdout, JobSummaryText(output.DoneCount(), bCopy, output.FailureCount()));
    // A stop that caught the last file ends the job as not stopped, yet the person asked.
    if (output.Stopped() || platform::StopWasRequested())
        return EXIT_STOPPED;
    return output.FailureCount() > 0 ? EXIT_SOME_FAILED : EXIT_CATALOGUED;
}

} // namespace

int main(int argc, char** argv) {
    CatalogOptions options;
    if (const std::optional<int> status = ReadCatalogOptions(argc, argv, options))
        return *status;

    std::u16string datePattern;
    if (const std::optional<StartCheckFailure> failure = CheckStartInputs(
            options.strFirstFile, options.strOutputFolder, options.strRule, datePattern)) {
        WriteLine(stderr, failure->strMessage);
        return EXIT_BAD_INPUT;
    }
    InitDateTakenReader();
    if (options.bDateTaken && !IsDateTakenAvailable()) {
        WriteLine(stderr, DateTakenUnavailableReason());
        return EXIT_BAD_INPUT;
    }

    const FileRange range =
        BuildFileRange(options.strFirstFile, options.strLastFile, options.strFileMask);
    const std::u16string& sourceRoot = range.strSourceRoot;
    const std::vector<std::u16string>& entries = range.arrEntries;

    if (options.bDryRun) {
        PrintDryRun(sourceRoot, entries, datePattern, !options.bMove, options.bDateTaken);
        return EXIT_CATALOGUED;
    }
    return RunJob(options, sourceRoot, entries, datePattern);
}
