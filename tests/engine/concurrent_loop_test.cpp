// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/concurrent_loop.h"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the loop over no index, one index, fewer threads than indices and a thread limit of zero,
// and counts the calls for each index once the loop has returned.
TEST(ForEachIndexConcurrently, CallsEachIndexOnceAndReturnsWhenAllHaveRun) {
    struct Case {
        std::size_t count;
        unsigned maxThreads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 1}, Case{200, 8}, Case{5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " indices, " << c.maxThreads << " threads");
        // Atomic, as the calls may run at the same time.
        std::vector<std::atomic<int>> calls(c.count);
        ForEachIndexConcurrently(c.count, c.maxThreads,
                                 [&](std::size_t i) { calls[i].fetch_add(1); });
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(calls[i].load(), 1) << i;
    }
}

} // namespace
