// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processor_binding.h"
#include "tests/fixtures/allowed_processors.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using fixtures::AllowedProcessors;

// Checks that a binding narrows the calling thread to one processor and gives back the earlier set
// when destroyed, that another thread can join that processor, and that impossible numbers are
// refused. Each check compares the processors the thread may use.
TEST(ProcessorBindingTest, BindsTheThreadToItsProcessorUntilDestroyed) {
    const std::vector<int> before = AllowedProcessors();
    ASSERT_FALSE(before.empty());
    {
        // The inner block ends the binding before the last check.
        const platform::ProcessorBinding binding;
        ASSERT_GE(binding.Processor(), 0);
        EXPECT_EQ(AllowedProcessors(), std::vector<int>{binding.Processor()});
    }
    EXPECT_EQ(AllowedProcessors(), before);
}

TEST(ProcessorBindingTest, AnotherThreadJoinsTheBoundProcessorForGood) {
    const platform::ProcessorBinding binding;
    ASSERT_GE(binding.Processor(), 0);
    std::vector<int> workerProcessors;
    std::thread worker([&] {
        // Asked on the worker itself, since the binding is per thread. If it fails, the list stays
        // empty and the comparison below fails.
        if (platform::BindCallingThreadForGood(binding.Processor()))
            workerProcessors = AllowedProcessors();
    });
    worker.join();
    EXPECT_EQ(workerProcessors, std::vector<int>{binding.Processor()});
}

TEST(ProcessorBindingTest, AProcessorThatIsNoneChangesNothing) {
    const std::vector<int> before = AllowedProcessors();
    // One number below the valid range and one, 1048576, far above it.
    for (const int processor : {-1, 1 << 20}) {
        EXPECT_FALSE(platform::BindCallingThreadForGood(processor)) << processor;
        EXPECT_EQ(AllowedProcessors(), before) << processor;
    }
}

} // namespace
