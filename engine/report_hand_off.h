#pragma once

#include "engine/copy_report.h"

#include <condition_variable>
#include <cstdint>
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
// blocking cross-thread call into the window does. Each side sleeps on a condition variable
// while it waits for the other (a mutex and condition variables rather than atomic waits, as
// those of the MinGW-w64 runtime that the Windows form is built with can miss a wake-up).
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
    // Posts the report or the finish set beside it and waits until it has been handled.
    void Deliver(bool bFinished);

    CopyReportReceiver& m_receiver;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::condition_variable m_answered;
    // Under m_mutex: how many reports have been posted and how many answered. The serving
    // thread reads the report set with a post once it has seen that post under the lock.
    std::uint64_t m_nPosted = 0;
    std::uint64_t m_nAnswered = 0;
    bool m_bFinished = false;
    int m_nKind = 0;
    const CopyReport* m_pReport = nullptr;
    int m_nStoppedFlag = 0;
    int m_nFailureCount = 0;
};
