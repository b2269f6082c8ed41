#pragma once

#include "engine/copy_report.h"
#include "engine/report_hand_off.h"

#include <string>

namespace bench {

// Stands in for the window: the reports are answered on the thread that calls
// ServeUntilFinished, one synchronous hand-off each, and kept as the window keeps them.
class SynchronousReportTarget final : public CopyReportWindow, private CopyReportReceiver {
public:
    void SendCopyReport(int kind, const CopyReport& report) override {
        m_handOff.SendCopyReport(kind, report);
    }
    void SendCopyFinished(int stopped, int failureCount) override {
        m_handOff.SendCopyFinished(stopped, failureCount);
    }

    // Handles reports on the calling thread until the job has finished.
    void ServeUntilFinished() { m_handOff.ServeUntilFinished(); }

    int ReportCount(int kind) const { return m_nReports[kind]; }
    int FailureCount() const { return m_nFailures; }
    bool Stopped() const { return m_bStopped; }

private:
    void OnCopyReport(int kind, const CopyReport& report) override;
    void OnCopyFinished(int stopped, int failureCount) override;

    ReportHandOff m_handOff{*this};

    // What the window keeps: the latest status line, the counts.
    std::u16string m_strLastText;
    int m_nReports[REPORT_FAILED + 1] = {};
    int m_nFailures = 0;
    bool m_bStopped = false;
};

} // namespace bench
