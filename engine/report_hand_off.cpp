#include "engine/report_hand_off.h"

#include "platform/spin_pause.h"

namespace {

constexpr int kSpinRounds = 20000;

// Waits while the state holds `unwanted`, spinning first, then sleeping on it.
int WaitWhile(std::atomic<int>& state, int unwanted) {
    for (int round = 0; round < kSpinRounds; ++round) {
        const int now = state.load(std::memory_order_acquire);
        if (now != unwanted)
            return now;
        platform::PauseBriefly();
    }
    int now = state.load(std::memory_order_acquire);
    while (now == unwanted) {
        state.wait(unwanted, std::memory_order_acquire);
        now = state.load(std::memory_order_acquire);
    }
    return now;
}

} // namespace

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
    m_state.store(posted, std::memory_order_release);
    m_state.notify_one();
    WaitWhile(m_state, posted);
    // The serving thread has stopped watching after the finished report.
    if (posted == FinishedPosted)
        return;
    m_state.store(Idle, std::memory_order_release);
    m_state.notify_one();
}

void ReportHandOff::ServeUntilFinished() {
    bool finished = false;
    while (!finished) {
        int state = m_state.load(std::memory_order_acquire);
        while (state != ReportPosted && state != FinishedPosted)
            state = WaitWhile(m_state, state);
        Handle(state);
        finished = state == FinishedPosted;
        m_state.store(Handled, std::memory_order_release);
        m_state.notify_one();
        m_receiver.AfterAnswer();
        if (!finished)
            WaitWhile(m_state, Handled);
    }
}

void ReportHandOff::Handle(int state) {
    if (state == FinishedPosted)
        m_receiver.OnCopyFinished(m_nStoppedFlag, m_nFailureCount);
    else
        m_receiver.OnCopyReport(m_nKind, *m_pReport);
}
