#include "engine/report_hand_off.h"
#include "tests/fixtures/thread_cpu_time.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Serves on the test's thread and checks each report as it is handled: that it is the next
// one, that its worker still waits in the send, and that the report on the worker's stack
// still holds what was sent.
class CheckingReceiver final : public CopyReportReceiver {
public:
    // Updated by the worker: how many of its sends have returned.
    std::atomic<int> returnedSends{0};
    std::vector<int> handled;
    bool bWorkerWaitedForEach = true;
    bool bReportIntact = true;
    int nFinishedFailures = -1;
    std::chrono::microseconds holdEach{0};

    void OnCopyReport(int kind, const CopyReport& report) override {
        bWorkerWaitedForEach &= returnedSends.load() == static_cast<int>(handled.size());
        bReportIntact &= kind == report.nIndex % 4 && report.szText[0] == u'a' + report.nIndex % 26;
        handled.push_back(report.nIndex);
        Hold();
    }
    void OnCopyFinished(int, int failureCount) override {
        bWorkerWaitedForEach &= returnedSends.load() == static_cast<int>(handled.size());
        nFinishedFailures = failureCount;
    }

private:
    // The fixture: the receiver takes its time over a report while the worker waits.
    void Hold() const {
        if (holdEach.count() > 0)
            std::this_thread::sleep_for(holdEach);
    }
};

void SendReports(ReportHandOff& handOff, CheckingReceiver& receiver, int count,
                 std::chrono::microseconds pauseBetween = {}) {
    for (int i = 0; i < count; ++i) {
        CopyReport report;
        report.nIndex = i;
        report.szText[0] = static_cast<char16_t>(u'a' + i % 26);
        handOff.SendCopyReport(i % 4, report);
        // Answered by now: the serving thread must not look at it again.
        report.szText[0] = u'!';
        report.nIndex = -1;
        receiver.returnedSends.fetch_add(1);
        if (pauseBetween.count() > 0)
            std::this_thread::sleep_for(pauseBetween); // the worker's own work between reports
    }
    handOff.SendCopyFinished(0, 3);
}

TEST(ReportHandOff, EveryReportIsHandledOnceInOrderWhileItsWorkerWaits) {
    CheckingReceiver receiver;
    ReportHandOff handOff(receiver);
    constexpr int kReports = 20000;
    std::thread worker([&] { SendReports(handOff, receiver, kReports); });
    handOff.ServeUntilFinished();
    worker.join();

    ASSERT_EQ(receiver.handled.size(), static_cast<std::size_t>(kReports));
    for (int i = 0; i < kReports; ++i)
        ASSERT_EQ(receiver.handled[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(receiver.bWorkerWaitedForEach);
    EXPECT_TRUE(receiver.bReportIntact);
    EXPECT_EQ(receiver.nFinishedFailures, 3);
}

// Whichever side waits for the other sleeps: its processor time stays far below the time it
// waits.
struct WaitingSide {
    const char* name;
    bool bWorkerWaits; // the receiver holds each report; else the worker takes its time
};

void PrintTo(const WaitingSide& side, std::ostream* out) {
    *out << side.name;
}

class ReportHandOffWait : public testing::TestWithParam<WaitingSide> {};

TEST_P(ReportHandOffWait, CostsTheWaitingThreadAlmostNoProcessorTime) {
    const bool bWorkerWaits = GetParam().bWorkerWaits;
    CheckingReceiver receiver;
    if (bWorkerWaits)
        receiver.holdEach = fixtures::kHeldFor;
    ReportHandOff handOff(receiver);

    std::chrono::nanoseconds workerCpu{};
    std::thread worker([&] {
        const std::chrono::nanoseconds before = fixtures::ThreadCpuTime();
        SendReports(handOff, receiver, fixtures::kHolds,
                    bWorkerWaits ? std::chrono::microseconds(0) : fixtures::kHeldFor);
        workerCpu = fixtures::ThreadCpuTime() - before;
    });
    const std::chrono::nanoseconds before = fixtures::ThreadCpuTime();
    handOff.ServeUntilFinished();
    const std::chrono::nanoseconds servingCpu = fixtures::ThreadCpuTime() - before;
    worker.join();

    ASSERT_EQ(receiver.handled.size(), static_cast<std::size_t>(fixtures::kHolds));
    const std::chrono::nanoseconds waiterCpu = bWorkerWaits ? workerCpu : servingCpu;
    EXPECT_LT(waiterCpu, fixtures::kMostCpuWhileHeld)
        << std::chrono::duration_cast<std::chrono::microseconds>(waiterCpu).count() << " us";
}

INSTANTIATE_TEST_SUITE_P(Sides, ReportHandOffWait,
                         testing::Values(WaitingSide{"WorkerWaitsForTheReceiver", true},
                                         WaitingSide{"ReceiverWaitsForTheWorker", false}),
                         [](const testing::TestParamInfo<WaitingSide>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
