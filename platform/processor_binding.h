// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace platform {

// Two threads that wake each other for every small piece of work pay a wake-up across
// processors each time, which in a virtual machine costs many times the work itself; kept on
// one processor, they only switch. Where the system cannot say which processor a thread runs on
// or refuses to bind it, nothing is bound and the threads run where the system puts them.

// Binds the calling thread to the processor it runs on now, and gives it its earlier
// processors back when destroyed, which must happen on the same thread.
class ProcessorBinding {
public:
    ProcessorBinding();
    ~ProcessorBinding();
    ProcessorBinding(const ProcessorBinding&) = delete;
    ProcessorBinding& operator=(const ProcessorBinding&) = delete;

    // The processor the thread is bound to, or -1 when nothing was bound.
    [[nodiscard]] int Processor() const { return m_nProcessor; }

private:
    struct EarlierProcessors;
    std::unique_ptr<EarlierProcessors> m_pEarlier;
    int m_nProcessor = -1;
};

// Binds the calling thread, for the rest of its life, to a processor that a ProcessorBinding
// holds. Returns false, having changed nothing, when the system refuses.
bool BindCallingThreadForGood(int processor);

} // namespace platform
