#include "ui/main_window/report_window.h"

#include "platform/one_shot_signal.h"
#include "platform/spin_pause.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long the window's thread watches for the next report after answering one: longer than
// a worker takes from one report of a small file to the next, short enough to cost nothing
// worth counting when the reports stop.
constexpr auto kWatchForNext = std::chrono::microseconds(100);
// How long it serves reports one after the other before its event loop gets a turn: well
// under a frame of the repaint pacer.
constexpr auto kLongestServing = std::chrono::milliseconds(5);
constexpr int kChecksBetweenClockReads = 32;

// One call of the worker into the window, on the worker's stack while the worker waits.
struct PendingCall {
    void (*run)(void* work);
    void* work;
    // Shared, so that whoever sets it may still touch it when the worker has gone on.
    std::shared_ptr<platform::OneShotSignal> answered;
};

void Answer(PendingCall& call) {
    const std::shared_ptr<platform::OneShotSignal> answered = call.answered;
    call.run(call.work);
    answered->Set();
}

} // namespace

// The call on its way from the worker to the window, and whether the window's thread is
// watching for one. A worker that finds the window not watching posts a wake-up; one that
// finds it watching posts nothing, and the window takes the call by itself: the watch ends
// with one more look, so that a call can never be left waiting with no wake-up posted.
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
    PendingCall* WatchForNext();

    std::atomic<PendingCall*> m_pCall{nullptr};
    std::atomic<bool> m_bWatching{false};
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
    // A window runs one job at a time, so another worker's call is hardly ever in the way,
    // and then only until the window's thread takes it.
    PendingCall* none = nullptr;
    while (!m_pCall.compare_exchange_weak(none, &call)) {
        none = nullptr;
        std::this_thread::yield();
    }
    if (!m_bWatching.load())
        QMetaObject::invokeMethod(pWindow, WakeUp(self, call.answered), Qt::QueuedConnection);
    call.answered->Wait();
}

void ReportMailbox::Serve() {
    const Clock::time_point servingEnds = Clock::now() + kLongestServing;
    PendingCall* call = m_pCall.exchange(nullptr);
    while (call != nullptr) {
        Answer(*call);
        if (Clock::now() >= servingEnds)
            return;
        call = WatchForNext();
    }
}

PendingCall* ReportMailbox::WatchForNext() {
    m_bWatching.store(true);
    const Clock::time_point watchEnds = Clock::now() + kWatchForNext;
    PendingCall* call = nullptr;
    do {
        for (int check = 0; check < kChecksBetweenClockReads && call == nullptr; ++check) {
            if (m_pCall.load(std::memory_order_relaxed) != nullptr)
                call = m_pCall.exchange(nullptr);
            else
                platform::PauseBriefly();
        }
    } while (call == nullptr && Clock::now() < watchEnds);
    m_bWatching.store(false);
    // A call that came as the watch ended saw it on and posted no wake-up.
    return call != nullptr ? call : m_pCall.exchange(nullptr);
}

void ReportMailbox::ReleaseUnanswered(const std::shared_ptr<platform::OneShotSignal>& answered) {
    // Only this thread takes calls out, so the call seen here stays until it is taken below.
    PendingCall* call = m_pCall.load();
    if (call != nullptr && call->answered == answered &&
        m_pCall.compare_exchange_strong(call, nullptr))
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

void CReportWindow::SendCopyReport(int kind, const CopyReport& report) {
    DeliverToWindow(m_pMailbox, m_pWindow, [this, kind, &report] { m_onReport(kind, &report); });
}

void CReportWindow::SendCopyFinished(int stopped, int failureCount) {
    DeliverToWindow(m_pMailbox, m_pWindow,
                    [this, stopped, failureCount] { m_onFinished(stopped, failureCount); });
}
