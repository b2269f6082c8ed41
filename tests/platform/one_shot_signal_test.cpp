// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/one_shot_signal.h"
#include "tests/fixtures/thread_cpu_time.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Far beyond any wait that works; only a wait that never ends reaches it.
constexpr auto kBound = std::chrono::seconds(20);

// Whether a Wait on another thread returns within the bound, so that a wait that never ends
// fails the test instead of hanging it. Such a waiter cannot be ended and is left behind.
bool WaitReturnsWithinBound(const std::shared_ptr<platform::OneShotSignal>& signal) {
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread([signal, returned] {
        signal->Wait();
        returned->set_value();
    }).detach();
    return done.wait_for(kBound) == std::future_status::ready;
}

TEST(OneShotSignalTest, WaitAfterSetReturns) {
    const auto signal = std::make_shared<platform::OneShotSignal>();
    signal->Set();
    EXPECT_TRUE(WaitReturnsWithinBound(signal));
}

// Whether the signal is set before the waiter comes or while it sleeps, the waiter sees the
// setter's writes made before Set.
TEST(OneShotSignalTest, WaiterSeesWhatTheSetterWroteBeforeSetting) {
    for (const auto delay : {std::chrono::microseconds(0), std::chrono::microseconds(5000)}) {
        platform::OneShotSignal signal;
        int payload = 0;
        std::thread setter([&] {
            std::this_thread::sleep_for(delay); // long enough for the waiter to be asleep
            payload = 42;
            signal.Set();
        });
        signal.Wait();
        EXPECT_EQ(payload, 42) << "after " << delay.count() << " us";
        setter.join();
    }
}

// A waiter kept waiting sleeps: over many waits its processor time stays far below the time it
// waited.
TEST(OneShotSignalTest, WaitingCostsTheWaiterAlmostNoProcessorTime) {
    std::vector<std::shared_ptr<platform::OneShotSignal>> signals(fixtures::kHolds);
    for (auto& signal : signals)
        signal = std::make_shared<platform::OneShotSignal>();
    fixtures::WaitCost waiterCost;
    std::thread waiter([&] {
        waiterCost = fixtures::MeasureWait([&] {
            for (const auto& signal : signals)
                signal->Wait();
        });
    });
    for (const auto& signal : signals) {
        std::this_thread::sleep_for(fixtures::kHeldFor); // the fixture: the setter takes its time
        signal->Set();
    }
    waiter.join();
    EXPECT_TRUE(waiterCost.MostlyAsleep()) << waiterCost;
}

} // namespace
