// SPDX-License-Identifier: GPL-3.0-or-later
// Times one cataloguing job over every file of SRC's subfolders into date folders under OUT,
// with its reports handled on the worker's thread as the command line handles them; by each
// file's date taken when "date-taken" follows the operation.

#include "bench/command_line.h"
#include "bench/measure.h"
#include "bench/source_entries.h"
#include "bench/synchronous_report_target.h"
#include "engine/catalogue_rule.h"
#include "engine/copy_thread.h"
#include "engine/date_taken.h"
#include "platform/stop_event.h"
#include "platform/text_convert.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    bool valid = false;
    bool dateTaken = false;
    const bool copy = bench::CopyFromArguments(argc, argv, valid, dateTaken);
    if (!valid)
        return 2;
    const std::u16string sourceRoot = platform::FromUtf8(argv[1]);
    const std::vector<std::u16string> entries = bench::AllEntries(sourceRoot);
    if (entries.empty()) {
        std::fprintf(stderr, "%s has no file in its subfolders\n", argv[1]);
        return 1;
    }
    std::u16string datePattern = u"YYYY\\YYYY-MM-DD";
    ConvertCatalogueRule(datePattern);

    // The worker may still be leaving its finished report, inside the signal that woke this
    // thread, as the program ends: the target is not even destroyed as the program exits, and
    // the stop event lives until then.
    static bench::SynchronousReportTarget& target = *new bench::SynchronousReportTarget;
    static platform::StopEvent stopEvent;

    CCopyThread* worker = CCopyThread::CreateSuspended();
    if (worker == nullptr) {
        std::fprintf(stderr, "no worker thread could be started\n");
        return 1;
    }
    if (dateTaken)
        InitDateTakenReader();
    worker->SetJob(sourceRoot, platform::FromUtf8(argv[2]), datePattern, entries, copy, false,
                   dateTaken);
    worker->m_hStopEvent = &stopEvent;
    worker->m_pReportWnd = &target;

    const double cpuBefore = bench::ProcessCpuSeconds();
    const bench::Clock::time_point start = bench::Clock::now();
    worker->ResumeThread();
    target.WaitUntilFinished();
    const double seconds = bench::SecondsSince(start);
    const double cpuSeconds = bench::ProcessCpuSeconds() - cpuBefore;

    std::printf("entries %zu\nseconds %.6f\ncpu_seconds %.6f\ndone %d\nfailed %d\nprogress %d\n"
                "peak_kib %ld\n",
                entries.size(), seconds, cpuSeconds, target.ReportCount(REPORT_DONE),
                target.FailureCount(), target.ReportCount(REPORT_PROGRESS),
                bench::PeakResidentKiB());
    const bool allDone = target.ReportCount(REPORT_DONE) == static_cast<int>(entries.size());
    if (!allDone || target.FailureCount() != 0 || target.Stopped()) {
        std::fprintf(stderr, "the job did not catalogue every file\n");
        return 1;
    }
    return 0;
}
