#pragma once

#include "engine/copy_report.h"

#include <atomic>
#include <string>

namespace bench {

// Stands in for the window: each report is handed to the thread that calls
// ServeUntilFinished, and the sending worker waits until that thread has handled it, as a
// blocking cross-thread call into the window does. Both sides spin briefly before they sleep,
// so that the hand-off costs what the two threads cost, not the system's wake-up latency.
class SynchronousReportTarget final : public CopyReportWindow {
public:
    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Handles reports on the calling thread until the job has finished.
    void ServeUntilFinished();

    int ReportCount(int kind) const { return m_nReports[kind]; }
    int FailureCount() const { return m_nFailures; }
    bool Stopped() const { return m_bStopped; }

private:
    enum State : int { Idle, ReportPosted, FinishedPosted, Handled };

    // Posts the state and waits until the serving thread has handled it.
    void Deliver(State posted);
    void Handle(int state);

    std::atomic<int> m_state{Idle};
    int m_nKind = 0;
    const CopyReport* m_pReport = nullptr;
    int m_nStoppedFlag = 0;
    int m_nFailureCount = 0;

    // What the window keeps: the latest status line, the counts.
    std::u16string m_strLastText;
    int m_nReports[REPORT_FAILED + 1] = {};
    int m_nFailures = 0;
    bool m_bStopped = false;
};

} // namespace bench
