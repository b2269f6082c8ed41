#include "ui/main_window/report_window.h"

#include "platform/one_shot_signal.h"

#include <QObject>
#include <memory>
#include <utility>

namespace {

// Runs the call on the window's thread and waits until it has run. The call also counts as
// done when the window drops it unrun (a window destroyed with the call still queued), so the
// worker never waits for ever.
template <typename Call> void CallOnWindowThread(QObject* pWindow, Call call) {
    const auto done = std::make_shared<platform::OneShotSignal>();
    std::shared_ptr<void> doneWhenDropped(nullptr, [done](void*) { done->Set(); });
    QMetaObject::invokeMethod(
        pWindow,
        [call = std::move(call), done, doneWhenDropped = std::move(doneWhenDropped)] {
            call();
            done->Set();
        },
        Qt::QueuedConnection);
    done->Wait();
}

} // namespace

CReportWindow::CReportWindow(QObject* pWindow, ReportHandler onReport, FinishedHandler onFinished)
    : m_pWindow(pWindow), m_onReport(std::move(onReport)), m_onFinished(std::move(onFinished)) {}

void CReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    CallOnWindowThread(m_pWindow, [this, kind, &report] { m_onReport(kind, &report); });
}

void CReportWindow::SendCopyFinished(int stopped, int failureCount) {
    CallOnWindowThread(m_pWindow,
                       [this, stopped, failureCount] { m_onFinished(stopped, failureCount); });
}
