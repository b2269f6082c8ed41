// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/concurrent_loop.h"

#include "platform/latch.h"
#include "platform/thread_start.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace {

// Shared by the calling thread and its helpers. A helper holds it until after its last touch
// of the latch, so it never outlives what it uses, however late the helper leaves.
struct SharedLoop {
    SharedLoop(std::size_t indexCount, const std::function<void(std::size_t)>& body,
               std::ptrdiff_t helpers)
        : count(indexCount), work(body), helpersDone(helpers) {}

    const std::size_t count;
    const std::function<void(std::size_t)>& work;
    std::atomic<std::size_t> next{0};
    platform::Latch helpersDone;
};

void RunIndices(SharedLoop& loop) {
    for (;;) {
        const std::size_t index = loop.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= loop.count)
            return;
        loop.work(index);
    }
}

void HelperMain(void* argument) {
    const std::unique_ptr<std::shared_ptr<SharedLoop>> loop(
        static_cast<std::shared_ptr<SharedLoop>*>(argument));
    RunIndices(**loop);
    (*loop)->helpersDone.CountDown();
}

} // namespace

void ForEachIndexConcurrently(std::size_t count, unsigned maxThreads,
                              const std::function<void(std::size_t)>& work) {
    if (count == 0)
        return;
    const auto helpers =
        static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(maxThreads, 1, count) - 1);
    const auto loop = std::make_shared<SharedLoop>(count, work, helpers);
    for (std::ptrdiff_t helper = 0; helper < helpers; ++helper) {
        auto* reference = new (std::nothrow) std::shared_ptr<SharedLoop>(loop);
        if (reference == nullptr || !platform::StartDetachedThread(HelperMain, reference)) {
            delete reference;
            loop->helpersDone.CountDown();
        }
    }
    RunIndices(*loop);
    loop->helpersDone.Wait();
}
