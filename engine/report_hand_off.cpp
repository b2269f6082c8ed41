#include "engine/report_hand_off.h"

#include "platform/spin_pause.h"

namespace {

constexpr int kSpinRounds = 20000;

} // namespace

void ReportHandOff::Publish(State state) {
    {
        // Under the lock, so that a side about to sleep either sees the state or is woken.
        const std::lock_guard lock(m_mutex);
        m_state.store(state, std::memory_order_release);
    }
    m_changed.notify_one();
}

int ReportHandOff::WaitWhile(int unwanted) {
    for (int round = 0; round < kSpinRounds; ++round) {
        const int now = m_state.load(std::memory_order_acquire);
        if (now != unwanted)
            return now;
        platform::PauseBriefly();
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_state.load(std::memory_order_acquire) != unwanted; });
    return m_state.load(std::memory_order_acquire);
}

void ReportHandOff::SendCopyReport(int kind, const CopyReport& report) {
    m_nKind = kind;
    m_pReport = &report;
    Deliver(ReportPosted);
}

void ReportHandOff::SendCopyFinished(int stopped, int failureCount) {
    m_nStoppedFlag = stopped;
    m_nFailureCount = failureCount;
    Deliver(FinishedPosted);
}

void ReportHandOff::Deliver(State posted) {
    Publish(posted);
    WaitWhile(posted);
    // The serving thread has stopped watching after the finished report.
    if (posted == FinishedPosted)
        return;
    Publish(Idle);
}

void ReportHandOff::ServeUntilFinished() {
    bool finished = false;
    while (!finished) {
        int state = m_state.load(std::memory_order_acquire);
        while (state != ReportPosted && state != FinishedPosted)
            state = WaitWhile(state);
        Handle(state);
        finished = state == FinishedPosted;
        Publish(Handled);
        m_receiver.AfterAnswer();
        if (!finished)
            WaitWhile(Handled);
    }
}

void ReportHandOff::Handle(int state) {
    if (state == FinishedPosted)
        m_receiver.OnCopyFinished(m_nStoppedFlag, m_nFailureCount);
    else
        m_receiver.OnCopyReport(m_nKind, *m_pReport);
}
