// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/copy_report.h"
#include "platform/one_shot_signal.h"

#include <string>

namespace bench {

// Stands in for the window as the command line does: each report is handled on the worker's
// thread in its call and kept as the window keeps it, while the thread that started the job
// sleeps until the job has finished. So a job timed with it is the job's own work, with no
// thread hand-off per report.
class SynchronousReportTarget final : public CopyReportWindow {
public:
    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Returns once the job's finished report has been handled; the counts are the job's then.
    void WaitUntilFinished() const { m_finished.Wait(); }

    int ReportCount(int kind) const { return m_nReports[kind]; }
    int FailureCount() const { return m_nFailures; }
    bool Stopped() const { return m_bStopped; }

private:
    // What the window keeps: the latest status line, the counts.
    std::u16string m_strLastText;
    int m_nReports[REPORT_FAILED + 1] = {};
    int m_nFailures = 0;
    bool m_bStopped = false;
    platform::OneShotSignal m_finished;
};

} // namespace bench
