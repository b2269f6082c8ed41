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

// Each side wakes the other once it has let go of the lock: woken while the lock was held,
// the other would at once have to wait for it again.
void ReportHandOff::Deliver(bool bFinished) {
    std::unique_lock lock(m_mutex);
    m_bFinished = bFinished;
    const std::uint64_t posted = ++m_nPosted;
    lock.unlock();
    m_posted.notify_one();
    lock.lock();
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
            const std::lock_guard lock(m_mutex);
            ++m_nAnswered;
        }
        m_answered.notify_one();
        m_receiver.AfterAnswer();
    }
}
