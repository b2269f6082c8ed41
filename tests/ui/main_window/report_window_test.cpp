#include "ui/main_window/report_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <atomic>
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

} // namespace
