// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/recording_report_window.h"

#include <chrono>
#include <utility>

// Records a job's reports and finish under one mutex, runs actions planned for a given report, and
// lets the test's thread wait for the finish. Plan an action before its report is sent, since
// counts only rise and a passed one never matches again.
void RecordingReportWindow::RunAtReport(int kind, int k, std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_actions.push_back({kind, k, std::move(action)});
}

void RecordingReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    // Holds copies, so an action may itself call RunAtReport without disturbing this loop.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({kind, report.nIndex, std::u16string(report.szText), 0});
        // A new kind starts at 0, so its first report counts as 1 and matches k = 1.
        const int kindCount = ++m_reportCounts[kind];
        for (const PendingAction& pending : m_actions) {
            if (pending.kind == kind && pending.k == kindCount)
                due.push_back(pending.action);
        }
    }
    // Outside the lock: an action may look at the calls recorded so far.
    for (const std::function<void()>& action : due)
        action();
    // Read without the lock, so it must be set before the job starts.
    if (onReport)
        onReport(kind, report);
}

void RecordingReportWindow::SendCopyFinished(int stopped, int failureCount) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back({kFinished, stopped, u"", failureCount});
    m_bFinished = true;
    m_finished.notify_all();
}

bool RecordingReportWindow::WaitUntilFinished() {
    std::unique_lock lock(m_mutex);
    // The flag also covers a finish sent before the wait began, and spurious wakeups.
    return m_finished.wait_for(lock, std::chrono::seconds(60), [this] { return m_bFinished; });
}

std::vector<RecordingReportWindow::Call> RecordingReportWindow::Calls() {
    std::lock_guard lock(m_mutex);
    return m_calls;
}
