// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/one_shot_signal.h"
#include "tests/fixtures/allowed_processors.h"
#include "tests/fixtures/thread_cpu_time.h"
#include "ui/main_window/report_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Swallows every queued call sent to the object it watches, as a window gone from under a
// worker would drop it.
class DropQueuedCalls : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MetaCall)
            return false;
        dropped.fetch_add(1);
        return true;
    }
    std::atomic<int> dropped{0};
};

// Runs the window thread's event loop until the condition holds, at most for the bound; unlike
// QTRY_VERIFY it never sleeps with the loop stopped, so reports are served as they come.
bool RunEventLoopUntil(const std::function<bool()>& condition, int nMilliseconds) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return condition();
}

TEST(ReportWindowTest, HandlesEveryReportOnTheWindowThreadInOrderWhileTheWorkerWaits) {
    QObject window;
    std::vector<int> handled;
    std::atomic<bool> workerDone{false};
    bool allOnWindowThread = true;
    CReportWindow target(
        &window,
        [&](int, const CopyReport* pReport) {
            allOnWindowThread &= QThread::currentThread() == window.thread();
            handled.push_back(pReport->nIndex);
        },
        [&](int, int failureCount) { handled.push_back(-failureCount); });

    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            CopyReport report;
            report.nIndex = i;
            target.SendCopyReport(REPORT_START, report);
            // The send returns only once handled, so the report may die right here.
            report.nIndex = -1000;
        }
        target.SendCopyFinished(0, 7);
        workerDone = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(workerDone.load(), 10000);
    worker.join();

    ASSERT_EQ(handled.size(), 51u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(handled[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(handled.back(), -7);
    EXPECT_TRUE(allOnWindowThread);
}

// Reports sent back to back are served one after the other by the window's thread without a
// turn of its event loop in between; each is still handled once, in order, while its worker
// waits, and a second worker's reports are not lost among them.
TEST(ReportWindowTest, ReportsInABurstStayInOrderAndEachIsAnswered) {
    QObject window;
    std::vector<int> handled;
    int nFinished = 0;
    bool bReportAliveWhileHandled = true;
    CReportWindow target(
        &window,
        [&](int nKind, const CopyReport* pReport) {
            bReportAliveWhileHandled &= pReport->szText[0] == u'0' + nKind;
            handled.push_back(pReport->nIndex);
        },
        [&](int, int) { ++nFinished; });

    constexpr int kReports = 2000;
    std::atomic<int> workersDone{0};
    auto sendAll = [&](int nFirstIndex) {
        for (int i = 0; i < kReports; ++i) {
            CopyReport report;
            report.nIndex = nFirstIndex + i;
            report.szText[0] = static_cast<char16_t>(u'0' + i % 4);
            target.SendCopyReport(i % 4, report);
            report.szText[0] = u'x';
        }
        target.SendCopyFinished(0, 0);
        workersDone.fetch_add(1);
    };
    std::thread first(sendAll, 0);
    std::thread second(sendAll, 100000);
    ASSERT_TRUE(RunEventLoopUntil([&] { return workersDone.load() == 2; }, 60000));
    first.join();
    second.join();

    EXPECT_TRUE(bReportAliveWhileHandled);
    EXPECT_EQ(nFinished, 2);
    ASSERT_EQ(handled.size(), 2u * kReports);
    std::vector<int> fromFirst;
    std::vector<int> fromSecond;
    for (const int nIndex : handled)
        (nIndex < 100000 ? fromFirst : fromSecond).push_back(nIndex);
    ASSERT_EQ(fromFirst.size(), static_cast<std::size_t>(kReports));
    ASSERT_EQ(fromSecond.size(), static_cast<std::size_t>(kReports));
    for (int i = 0; i < kReports; ++i) {
        EXPECT_EQ(fromFirst[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(fromSecond[static_cast<std::size_t>(i)], 100000 + i);
    }
}

// A handler may run an event loop of its own, as the outcome's message box does; reports that
// arrive meanwhile are served inside it.
TEST(ReportWindowTest, ReportsAreServedInsideAHandlersOwnEventLoop) {
    QObject window;
    std::vector<int> handled;
    platform::OneShotSignal loopOpen;
    CReportWindow target(
        &window,
        [&](int, const CopyReport* pReport) {
            handled.push_back(pReport->nIndex);
            if (pReport->nIndex != -1)
                return;
            loopOpen.Set();
            RunEventLoopUntil([&] { return handled.size() == 101; }, 10000);
        },
        [](int, int) {});

    std::thread opener([&] {
        CopyReport report;
        report.nIndex = -1;
        target.SendCopyReport(REPORT_START, report);
    });
    std::thread worker([&] {
        // The window's thread is in the handler's loop until these have been handled.
        loopOpen.Wait();
        for (int i = 0; i < 100; ++i) {
            CopyReport report;
            report.nIndex = i;
            target.SendCopyReport(REPORT_PROGRESS, report);
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(handled.size() == 101u, 10000);
    worker.join();
    opener.join();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(handled[static_cast<std::size_t>(i) + 1], i);
}

TEST(ReportWindowTest, AReportTheWindowDropsUnhandledDoesNotHoldTheWorker) {
    QObject window;
    DropQueuedCalls filter;
    window.installEventFilter(&filter);
    bool handled = false;
    CReportWindow target(
        &window, [&](int, const CopyReport*) { handled = true; }, [](int, int) {});

    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        target.SendCopyReport(REPORT_START, CopyReport{});
        workerDone = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(workerDone.load(), 10000);
    worker.join();

    EXPECT_EQ(filter.dropped.load(), 1);
    EXPECT_FALSE(handled);
}

// A worker whose report the window takes its time over sleeps meanwhile: over many reports its
// processor time stays far below the time it waited.
TEST(ReportWindowTest, AWorkerWaitingForTheWindowCostsAlmostNoProcessorTime) {
    QObject window;
    int nHandled = 0;
    CReportWindow target(
        &window,
        [&](int, const CopyReport*) {
            ++nHandled;
            std::this_thread::sleep_for(fixtures::kHeldFor); // the fixture: a slow window
        },
        [](int, int) {});

    std::atomic<bool> workerDone{false};
    fixtures::WaitCost workerCost;
    std::thread worker([&] {
        workerCost = fixtures::MeasureWait([&] {
            for (int i = 0; i < fixtures::kHolds; ++i)
                target.SendCopyReport(REPORT_PROGRESS, CopyReport{});
        });
        workerDone = true;
    });
    ASSERT_TRUE(RunEventLoopUntil([&] { return workerDone.load(); }, 60000));
    worker.join();

    EXPECT_EQ(nHandled, fixtures::kHolds);
    EXPECT_TRUE(workerCost.MostlyAsleep()) << workerCost;
}

// A job's two threads hand each other every report: they share the processor the window's
// thread ran on as the job started, and the window's thread gets its earlier ones back at the end.
TEST(ReportWindowTest, AJobKeepsTheWindowAndItsWorkerOnOneProcessorUntilItEnds) {
    QObject window;
    const std::vector<int> before = fixtures::AllowedProcessors();
    std::vector<int> windowDuringJob;
    std::vector<int> windowAtEnd;
    CReportWindow target(
        &window, [&](int, const CopyReport*) { windowDuringJob = fixtures::AllowedProcessors(); },
        [&](int, int) { windowAtEnd = fixtures::AllowedProcessors(); });

    target.StartJob();
    std::atomic<bool> workerDone{false};
    std::vector<int> worker;
    std::thread thread([&] {
        target.SendCopyReport(REPORT_START, CopyReport{});
        worker = fixtures::AllowedProcessors();
        target.SendCopyFinished(0, 0);
        workerDone = true;
    });
    ASSERT_TRUE(RunEventLoopUntil([&] { return workerDone.load(); }, 60000));
    thread.join();

    ASSERT_EQ(windowDuringJob.size(), 1u);
    EXPECT_EQ(worker, windowDuringJob);
    EXPECT_EQ(windowAtEnd, before);
    EXPECT_EQ(fixtures::AllowedProcessors(), before);
}

} // namespace
