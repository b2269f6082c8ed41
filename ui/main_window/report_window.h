#pragma once

#include "engine/copy_report.h"

#include <functional>

class QObject;

// The window's end of a job. Each report runs its handler on the window's thread while the
// worker waits in the call, so reports are handled in order and the report may live on the
// worker's stack. Only the worker's thread may call it: on the window's own thread the call
// would wait for itself.
class CReportWindow final : public CopyReportWindow {
public:
    using ReportHandler = std::function<void(int nKind, const CopyReport* pReport)>;
    using FinishedHandler = std::function<void(int nStopped, int nFailureCount)>;

    CReportWindow(QObject* pWindow, ReportHandler onReport, FinishedHandler onFinished);

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

private:
    QObject* m_pWindow;
    ReportHandler m_onReport;
    FinishedHandler m_onFinished;
};
