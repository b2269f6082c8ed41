#include "platform/one_shot_signal.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(OneShotSignalTest, WaitAfterSetReturnsAtOnce) {
    platform::OneShotSignal signal;
    signal.Set();
    signal.Wait();
}

// Both the spinning and the sleeping wait must see the setter's writes made before Set.
TEST(OneShotSignalTest, WaiterSeesWhatTheSetterWroteBeforeSetting) {
    for (const auto delay : {std::chrono::microseconds(0), std::chrono::microseconds(5000)}) {
        platform::OneShotSignal signal;
        int payload = 0;
        std::thread setter([&] {
            std::this_thread::sleep_for(delay); // past the spin, so the waiter sleeps
            payload = 42;
            signal.Set();
        });
        signal.Wait();
        EXPECT_EQ(payload, 42) << "after " << delay.count() << " us";
        setter.join();
    }
}

} // namespace
