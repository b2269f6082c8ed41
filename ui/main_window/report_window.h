// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/copy_report.h"

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class ReportMailbox;
namespace platform {
class ProcessorBinding;
}

// The window's end of a job. Each report runs its handler on the window's thread while the
// worker waits in the call, so reports are handled in order and the report may live on the
// worker's stack. Only the worker's thread may call it: on the window's own thread the call
// would wait for itself.
//
// A call wakes the window's thread through its event loop, and the worker sleeps until its
// call has been answered. The window's thread never waits for a report: having answered one,
// it gives up its processor once and answers the next too if that is waiting by then, for at
// most a few milliseconds at a time, and otherwise goes back to its event loop, so that it
// still gets its turns to paint and take input. A call made while the window's thread is about
// to look needs no wake-up: on one processor a job's reports then cost two thread switches
// each and no turn of the event loop. So a job keeps the window's thread and its worker on the
// processor the window's thread ran on as the job started, until the job has finished.
class CReportWindow final : public CopyReportWindow {
public:
    using ReportHandler = std::function<void(int nKind, const CopyReport* pReport)>;
    using FinishedHandler = std::function<void(int nStopped, int nFailureCount)>;

    CReportWindow(QObject* pWindow, ReportHandler onReport, FinishedHandler onFinished);
    ~CReportWindow();
    CReportWindow(const CReportWindow&) = delete;
    CReportWindow& operator=(const CReportWindow&) = delete;

    // On the window's thread, as a job's worker is about to start: binds the window's thread to
    // its processor, and the worker to the same one at its first report, until the job's end.
    void StartJob();

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

private:
    QObject* m_pWindow;
    ReportHandler m_onReport;
    FinishedHandler m_onFinished;
    // Shared with the wake-ups on their way to the window, which may outlive this object.
    std::shared_ptr<ReportMailbox> m_pMailbox;
    std::unique_ptr<platform::ProcessorBinding> m_pWindowBinding;
    // The processor the next report's worker binds itself to; -1 once it has.
    std::atomic<int> m_nWorkerProcessor{-1};
};
