#include "bench/synchronous_report_target.h"

namespace bench {

void SynchronousReportTarget::SendCopyReport(int kind, const CopyReport& report) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_nKind = kind;
    m_pReport = &report;
    m_pending = Pending::Report;
    Deliver(lock);
}

void SynchronousReportTarget::SendCopyFinished(int stopped, int failureCount) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_nStoppedFlag = stopped;
    m_nFailureCount = failureCount;
    m_pending = Pending::Finished;
    Deliver(lock);
}

void SynchronousReportTarget::Deliver(std::unique_lock<std::mutex>& lock) {
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_pending == Pending::None; });
}

void SynchronousReportTarget::ServeUntilFinished() {
    std::unique_lock<std::mutex> lock(m_mutex);
    bool finished = false;
    while (!finished) {
        m_changed.wait(lock, [this] { return m_pending != Pending::None; });
        finished = m_pending == Pending::Finished;
        Handle();
        m_pending = Pending::None;
        m_changed.notify_all();
    }
}

void SynchronousReportTarget::Handle() {
    if (m_pending == Pending::Finished) {
        m_bStopped = m_nStoppedFlag != 0;
        m_nFailures = m_nFailureCount;
        return;
    }
    if (m_nKind >= REPORT_START && m_nKind <= REPORT_FAILED)
        ++m_nReports[m_nKind];
    m_strLastText = m_pReport->szText;
}

} // namespace bench
