#pragma once

#include "engine/copy_report.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A report target that records every call of a job, in order, from the worker thread.
class RecordingReportWindow : public CopyReportWindow {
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

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Waits, with a bound, until the job has sent its finish; false on timeout.
    bool WaitUntilFinished();
    std::vector<Call> Calls();

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<Call> m_calls;
    bool m_bFinished = false;
};
