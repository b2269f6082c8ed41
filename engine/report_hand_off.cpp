#include "engine/report_hand_off.h"

void ReportHandOff::SendCopyReport(int kind, const CopyReport& report) {
    m_nKind = kind;
    m_pReport = &report;
    Deliver(false);
}

void ReportHandOff::SendCopyFinished(int stopped, int failureCount) {
    m_nStoppedFlag = stopped;
    m_nFailureCount = failureCount;
    Deliver(true);
}

void ReportHandOff::Deliver(bool bFinished) {
    std::unique_lock lock(m_mutex);
    m_bFinished = bFinished;
    const std::uint64_t posted = ++m_nPosted;
    m_posted.notify_one();
    m_answered.wait(lock, [&] { return m_nAnswered == posted; });
}

void ReportHandOff::ServeUntilFinished() {
    bool bFinished = false;
    while (!bFinished) {
        {
            std::unique_lock lock(m_mutex);
            m_posted.wait(lock, [this] { return m_nPosted != m_nAnswered; });
            bFinished = m_bFinished;
        }
        if (bFinished)
            m_receiver.OnCopyFinished(m_nStoppedFlag, m_nFailureCount);
        else
            m_receiver.OnCopyReport(m_nKind, *m_pReport);
        {
            // Notified under the lock: after the finished report the hand-off may be left
            // alone the moment the lock is released.
            const std::lock_guard lock(m_mutex);
            ++m_nAnswered;
            m_answered.notify_one();
        }
        m_receiver.AfterAnswer();
    }
}
