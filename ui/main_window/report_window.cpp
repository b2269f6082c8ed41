// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/report_window.h"

#include "platform/one_shot_signal.h"
#include "platform/processor_binding.h"

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long the window's thread serves reports one after the other before its event loop gets
// a turn: well under a frame of the repaint pacer.
constexpr auto kLongestServing = std::chrono::milliseconds(5);

// One call of the worker into the window, on the worker's stack while the worker waits.
struct PendingCall {
    void (*run)(void* work);
    void* work;
    // Shared, so that whoever sets it may still touch it when the worker has gone on.
    std::shared_ptr<platform::OneShotSignal> answered;
};

} // namespace

// The call on its way from the worker to the window. A call posts a wake-up to the window's
// thread unless that thread is about to look into the mailbox anyway; having answered one, the
// thread takes the next at once if it is already waiting, and a wake-up posted for it then finds
// nothing to do.
class ReportMailbox {
public:
    // On the worker's thread: hands the call over and returns once it has been answered.
    void Deliver(const std::shared_ptr<ReportMailbox>& self, QObject* pWindow, PendingCall& call);

    // On the window's thread: answers the call waiting, and those that follow it closely.
    void Serve();
    // On the window's thread, for a wake-up dropped unrun: lets its call go unanswered if it
    // is still waiting, so that the worker never waits for ever.
    void ReleaseUnanswered(const std::shared_ptr<platform::OneShotSignal>& answered);

private:
    // Takes the call waiting; with none, the window's thread is no longer about to look.
    PendingCall* TakeCall();
    // The window's thread looks into the mailbox once more before it goes back to its event
    // loop, so a call made meanwhile needs no wake-up.
    void AboutToLook();
    bool IsCallWaiting();

    std::mutex m_mutex;
    // Another worker's call waits for the one in the mailbox to be taken.
    std::condition_variable m_taken;
    PendingCall* m_pCall = nullptr;
    bool m_bAboutToLook = false;
};

namespace {

// Runs Serve on the window's thread; dropped unrun, it releases the call it was posted for.
class WakeUp {
public:
    WakeUp(std::shared_ptr<ReportMailbox> pMailbox,
           std::shared_ptr<platform::OneShotSignal> pAnswered)
        : m_pMailbox(std::move(pMailbox)), m_pAnswered(std::move(pAnswered)) {}
    WakeUp(WakeUp&&) noexcept = default;
    WakeUp& operator=(WakeUp&&) = delete;
    ~WakeUp() {
        if (m_pMailbox)
            m_pMailbox->ReleaseUnanswered(m_pAnswered);
    }

    void operator()() { std::exchange(m_pMailbox, nullptr)->Serve(); }

private:
    std::shared_ptr<ReportMailbox> m_pMailbox;
    std::shared_ptr<platform::OneShotSignal> m_pAnswered;
};

} // namespace

void ReportMailbox::Deliver(const std::shared_ptr<ReportMailbox>& self, QObject* pWindow,
                            PendingCall& call) {
    bool bWakeUp = false;
    {
        // A window runs one job at a time, so another worker's call is hardly ever in the way,
        // and then only until the window's thread takes it.
        std::unique_lock lock(m_mutex);
        m_taken.wait(lock, [this] { return m_pCall == nullptr; });
        m_pCall = &call;
        bWakeUp = !m_bAboutToLook;
    }
    if (bWakeUp)
        QMetaObject::invokeMethod(pWindow, WakeUp(self, call.answered), Qt::QueuedConnection);
    call.answered->Wait();
}

// Having answered a call, the window's thread says it will look again before it lets the worker
// go on, then gives up its processor once: where the worker shares that processor, the worker
// runs on to its next call at once, and that call is answered without a turn of the event loop.
void ReportMailbox::Serve() {
    const Clock::time_point servingEnds = Clock::now() + kLongestServing;
    for (PendingCall* call = TakeCall(); call != nullptr; call = TakeCall()) {
        const std::shared_ptr<platform::OneShotSignal> answered = call->answered;
        call->run(call->work);
        const bool bLookAgain = Clock::now() < servingEnds;
        if (bLookAgain)
            AboutToLook();
        answered->Set();
        if (!bLookAgain)
            return;
        // Woken, the worker often takes the processor at once and is back with its next call.
        if (!IsCallWaiting())
            std::this_thread::yield();
    }
}

void ReportMailbox::AboutToLook() {
    const std::lock_guard lock(m_mutex);
    m_bAboutToLook = true;
}

bool ReportMailbox::IsCallWaiting() {
    const std::lock_guard lock(m_mutex);
    return m_pCall != nullptr;
}

PendingCall* ReportMailbox::TakeCall() {
    PendingCall* call = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        call = std::exchange(m_pCall, nullptr);
        m_bAboutToLook = false;
    }
    if (call != nullptr)
        m_taken.notify_one();
    return call;
}

void ReportMailbox::ReleaseUnanswered(const std::shared_ptr<platform::OneShotSignal>& answered) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_pCall == nullptr || m_pCall->answered != answered)
            return;
        m_pCall = nullptr;
    }
    m_taken.notify_one();
    answered->Set();
}

namespace {

// The mailbox is taken by value: it stays while the worker waits, should the window go meanwhile.
template <typename Work>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void DeliverToWindow(std::shared_ptr<ReportMailbox> pMailbox, QObject* pWindow, Work work) {
    PendingCall call{[](void* pWork) { (*static_cast<Work*>(pWork))(); }, &work,
                     std::make_shared<platform::OneShotSignal>()};
    pMailbox->Deliver(pMailbox, pWindow, call);
}

} // namespace

CReportWindow::CReportWindow(QObject* pWindow, ReportHandler onReport, FinishedHandler onFinished)
    : m_pWindow(pWindow), m_onReport(std::move(onReport)), m_onFinished(std::move(onFinished)),
      m_pMailbox(std::make_shared<ReportMailbox>()) {}

CReportWindow::~CReportWindow() = default;

void CReportWindow::StartJob() {
    // A binding still held gives the thread its processors back first, so that the new one
    // remembers those rather than its single processor.
    m_pWindowBinding.reset();
    m_pWindowBinding = std::make_unique<platform::ProcessorBinding>();
    m_nWorkerProcessor = m_pWindowBinding->Processor();
}

void CReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    if (const int processor = m_nWorkerProcessor.exchange(-1); processor >= 0)
        platform::BindCallingThreadForGood(processor);
    DeliverToWindow(m_pMailbox, m_pWindow, [this, kind, &report] { m_onReport(kind, &report); });
}

void CReportWindow::SendCopyFinished(int stopped, int failureCount) {
    DeliverToWindow(m_pMailbox, m_pWindow, [this, stopped, failureCount] {
        m_pWindowBinding.reset();
        m_onFinished(stopped, failureCount);
    });
}
