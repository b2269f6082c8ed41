#pragma once

#include "engine/copy_report.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// What a program without a window does with a job's reports, on the thread that serves them.
class CopyReportReceiver {
public:
    virtual void OnCopyReport(int kind, const CopyReport& report) = 0;
    virtual void OnCopyFinished(int stopped, int failureCount) = 0;
    // After each report has been answered, while the worker goes on: for slow work, such as
    // writing out, that the worker need not wait for.
    virtual void AfterAnswer() {}

protected:
    ~CopyReportReceiver() = default;
};

// Stands in for the window: each report is handed to the thread that calls
// ServeUntilFinished, and the sending worker waits until that thread has handled it, as a
// blocking cross-thread call into the window does. Both sides spin briefly before they sleep,
// so that the hand-off costs what the two threads cost, not the system's wake-up latency. They
// sleep on a mutex and a condition variable, as the atomic waits of the MinGW-w64 runtime that
// the Windows form is built with can miss a wake-up.
//
// Once the finished report has been answered the worker touches the hand-off no more, but it
// is still leaving the call: keep the hand-off alive until the process ends.
class ReportHandOff final : public CopyReportWindow {
public:
    explicit ReportHandOff(CopyReportReceiver& receiver) : m_receiver(receiver) {}

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Hands the reports to the receiver on the calling thread until the job has finished.
    void ServeUntilFinished();

private:
    enum State : int { Idle, ReportPosted, FinishedPosted, Handled };

    // Posts the state and waits until the serving thread has handled it.
    void Deliver(State posted);
    void Handle(int state);
    // Sets the state and wakes the other side if it sleeps on it.
    void Publish(State state);
    // Waits while the state holds `unwanted`, spinning first, then sleeping; the state then.
    int WaitWhile(int unwanted);

    CopyReportReceiver& m_receiver;
    std::atomic<int> m_state{Idle};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_nKind = 0;
    const CopyReport* m_pReport = nullptr;
    int m_nStoppedFlag = 0;
    int m_nFailureCount = 0;
};
