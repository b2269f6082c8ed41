// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stop_event.h"
#include "platform/thread_start.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// What the started thread saw and did, guarded for the waiting test.
struct Handoff {
    std::mutex mutex;
    std::condition_variable changed;
    bool ran = false;
    std::thread::id runner;
    // Must be filled in before the thread starts: RunHandoff uses it without a check and outside
    // the lock.
    platform::StopEvent* stop = nullptr;
    bool sawStop = false;
};

void RunHandoff(void* argument) {
    auto* handoff = static_cast<Handoff*>(argument);
    // Read before Set, or the thread would see its own signal.
    const bool sawStop = handoff->stop->IsSet();
    // Comes before ran is set under the lock, so a test that sees ran also finds the event set.
    handoff->stop->Set();
    std::lock_guard lock(handoff->mutex);
    handoff->ran = true;
    handoff->runner = std::this_thread::get_id();
    handoff->sawStop = sawStop;
    // Notifying under the lock keeps the waiting test from returning and destroying the condition
    // variable during this call.
    handoff->changed.notify_all();
}

TEST(ThreadStartTest, RunsEntryWithItsArgumentOnAnotherThread) {
    platform::StopEvent stop;
    Handoff handoff;
    handoff.stop = &stop;

    ASSERT_TRUE(platform::StartDetachedThread(RunHandoff, &handoff));

    std::unique_lock lock(handoff.mutex);
    // The predicate covers a thread that finished before the wait began, as well as a spurious
    // wake-up.
    ASSERT_TRUE(
        handoff.changed.wait_for(lock, std::chrono::seconds(30), [&] { return handoff.ran; }));
    EXPECT_NE(handoff.runner, std::this_thread::get_id());
    EXPECT_FALSE(handoff.sawStop);
    EXPECT_TRUE(stop.IsSet()); // set on one thread, seen on another
}

TEST(StopEventTest, StaysSetUntilReset) {
    platform::StopEvent stop;
    EXPECT_FALSE(stop.IsSet());
    stop.Set();
    EXPECT_TRUE(stop.IsSet());
    EXPECT_TRUE(stop.IsSet());
    // A second Set adds nothing: one Reset clears both.
    stop.Set();
    stop.Reset();
    EXPECT_FALSE(stop.IsSet());
}

} // namespace
