// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/copy_report.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A report target that records every call of a job, in order, from the worker thread.
class RecordingReportWindow final : public CopyReportWindow {
public:
    static constexpr int kFinished = -1; // the kind recorded for SendCopyFinished

    struct Call {
        int kind;
        int index;           // the report's index, or the stopped flag of the finish
        std::u16string text; // empty for the finish
        int failureCount;    // the finish only

        bool operator==(const Call&) const = default;
    };

    // Runs on the worker thread inside each report, before the report returns.
    std::function<void(int kind, const CopyReport& report)> onReport;

    // Runs the action inside the k-th report of that kind (1 = the first), on the worker
    // thread, so that a test changes the files at a known point of the job while it waits.
    void RunAtReport(int kind, int k, std::function<void()> action);

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Waits, with a bound, until the job has sent its finish; false on timeout.
    bool WaitUntilFinished();
    std::vector<Call> Calls();

private:
    struct PendingAction {
        int kind;
        int k;
        std::function<void()> action;
    };

    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<Call> m_calls;
    std::vector<PendingAction> m_actions;
    std::map<int, int> m_reportCounts; // reports sent so far, by kind
    bool m_bFinished = false;
};
