// SPDX-License-Identifier: GPL-3.0-or-later
// vellumtide-catalog: the window's whole job from the command line, with its texts and rules.

#include "cli/catalog_options.h"
#include "cli/dry_run.h"
#include "cli/exit_status.h"
#include "cli/job_output.h"
#include "cli/output_line.h"
#include "cli/result_lines.h"
#include "cli/run_checks.h"
#include "cli/standard_output.h"
#include "engine/copy_thread.h"
#include "engine/date_taken.h"
#include "engine/file_range.h"
#include "engine/start_checks.h"
#include "platform/program_arguments.h"
#include "platform/stop_event.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Set by Ctrl+C, a kill or a hang-up, and by a write to standard output that failed. It lives
// until the process ends, as a signal may come at any time.
platform::StopEvent g_stopEvent;

int RunJob(const CatalogOptions& options, const std::u16string& sourceRoot,
           const std::vector<std::u16string>& entries, const std::u16string& datePattern) {
    const bool bCopy = !options.bMove;
    std::optional<ProgressLine> progress;
    if (!options.bQuiet && platform::IsStandardErrorTerminal())
        progress.emplace(stderr, static_cast<int>(entries.size()));

    // The worker handles its reports itself, and as the program ends it may still be leaving
    // the finished report's call, inside the signal that woke this thread: so what it calls
    // into is not even destroyed as the program exits.
    static JobOutput& output = *new JobOutput(entries, sourceRoot, bCopy, options.bJson, progress);

    CCopyThread* worker = CCopyThread::CreateSuspended();
    if (worker == nullptr) {
        WriteMessage(u"no thread could be started for the job");
        return EXIT_SOME_FAILED;
    }
    worker->SetJob(sourceRoot, options.strOutputFolder, datePattern, entries, bCopy,
                   options.bOverwrite, options.bDateTaken, options.bKeepBoth);
    // A stop requested before the job began ends it before its first file.
    worker->m_hStopEvent = &g_stopEvent;
    worker->m_pReportWnd = &output;
    worker->ResumeThread();
    output.WaitUntilFinished();

    // A stop that caught the last file ends the job as not stopped, yet the person asked.
    const bool bStopped = output.Stopped() || platform::StopWasRequested();
    int status = output.FailureCount() > 0 ? EXIT_SOME_FAILED : EXIT_CATALOGUED;
    if (bStopped)
        status = EXIT_STOPPED;
    WriteRunEnd({.files = entries.size(),
                 .doneCount = output.DoneCount(),
                 .alreadyThereCount = output.AlreadyThereCount(),
                 .failureCount = output.FailureCount(),
                 .bCopy = bCopy,
                 .bDryRun = false,
                 .bStopped = bStopped,
                 .exitStatus = status},
                options.bJson);
    return status;
}

int Run(int argc, char** argv, bool bStopsCleanly) {
    CatalogOptions options;
    if (const std::optional<int> status = ReadCatalogOptions(argc, argv, options))
        return *status;

    std::u16string datePattern;
    if (const std::optional<StartCheckFailure> failure = CheckStartInputs(
            options.strFirstFile, options.strOutputFolder, options.strRule, datePattern)) {
        WriteMessage(failure->strMessage);
        return EXIT_BAD_INPUT;
    }
    if (const std::optional<std::u16string> fault =
            CheckRunFiles(options.strFirstFile, options.strLastFile)) {
        WriteMessage(*fault);
        return EXIT_BAD_INPUT;
    }
    InitDateTakenReader();

    const FileRange range =
        BuildFileRange(options.strFirstFile, options.strLastFile, options.strFileMask);
    const std::u16string& sourceRoot = range.strSourceRoot;
    const std::vector<std::u16string>& entries = range.arrEntries;

    if (options.bDryRun) {
        PrintDryRun({.sourceRoot = sourceRoot,
                     .outputFolder = options.strOutputFolder,
                     .entries = entries,
                     .datePattern = datePattern,
                     .bCopy = !options.bMove,
                     .bDateTaken = options.bDateTaken,
                     .bJson = options.bJson},
                    g_stopEvent);
        return platform::StopWasRequested() ? EXIT_STOPPED : EXIT_CATALOGUED;
    }
    if (!bStopsCleanly) {
        WriteMessage(u"Ctrl+C could not be made to stop the job cleanly");
        return EXIT_SOME_FAILED;
    }
    return RunJob(options, sourceRoot, entries, datePattern);
}

} // namespace

int main(int argc, char** argv) {
    // First of all, so that no request to end the program can cut a file short.
    const bool bStopsCleanly = platform::SetOnStopRequest(g_stopEvent);
    PrepareStandardOutput(g_stopEvent);

    // The arguments as the person typed them, in UTF-8, whatever the system's code page.
    std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
    std::vector<char*> argumentPointers;
    argumentPointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    const int status =
        Run(static_cast<int>(arguments.size()), argumentPointers.data(), bStopsCleanly);

    // Lines that never reached their reader leave a script with a wrong picture of the job.
    const std::optional<std::u16string> writeError = CloseStandardOutput();
    if (!writeError)
        return status;
    std::u16string message = u"write error";
    if (!writeError->empty())
        message.append(u": ").append(*writeError);
    WriteMessage(message);
    return EXIT_SOME_FAILED;
}
