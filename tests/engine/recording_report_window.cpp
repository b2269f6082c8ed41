#include "tests/engine/recording_report_window.h"

#include <chrono>

void RecordingReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({kind, report.nIndex, std::u16string(report.szText), 0});
    }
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
    return m_finished.wait_for(lock, std::chrono::seconds(60), [this] { return m_bFinished; });
}

std::vector<RecordingReportWindow::Call> RecordingReportWindow::Calls() {
    std::lock_guard lock(m_mutex);
    return m_calls;
}
