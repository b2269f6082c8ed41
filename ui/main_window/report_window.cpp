#include "ui/main_window/report_window.h"

#include <QObject>
#include <utility>

CReportWindow::CReportWindow(QObject* pWindow, ReportHandler onReport, FinishedHandler onFinished)
    : m_pWindow(pWindow), m_onReport(std::move(onReport)), m_onFinished(std::move(onFinished)) {}

void CReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    QMetaObject::invokeMethod(
        m_pWindow, [this, kind, &report] { m_onReport(kind, &report); },
        Qt::BlockingQueuedConnection);
}

void CReportWindow::SendCopyFinished(int stopped, int failureCount) {
    QMetaObject::invokeMethod(
        m_pWindow, [this, stopped, failureCount] { m_onFinished(stopped, failureCount); },
        Qt::BlockingQueuedConnection);
}
