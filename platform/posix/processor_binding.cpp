// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processor_binding.h"

#include <pthread.h>
#include <sched.h>

namespace platform {

// Pins the calling thread to one processor, for good or for a ProcessorBinding's lifetime. The
// constructor saves the thread's affinity mask and the destructor restores it on whichever thread
// runs it, so both must run on the same one.
bool BindCallingThreadForGood(int processor) {
    // Also turns away the -1 of a failed sched_getcpu.
    if (processor < 0 || processor >= CPU_SETSIZE)
        return false;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    return pthread_setaffinity_np(pthread_self(), sizeof only, &only) == 0;
}

struct ProcessorBinding::EarlierProcessors {
    cpu_set_t set;
};

ProcessorBinding::ProcessorBinding() {
    auto earlier = std::make_unique<EarlierProcessors>();
    if (pthread_getaffinity_np(pthread_self(), sizeof earlier->set, &earlier->set) != 0)
        return;
    const int processor = sched_getcpu();
    if (!BindCallingThreadForGood(processor))
        return;
    // Set only after the pin succeeded; otherwise the destructor restores nothing.
    m_pEarlier = std::move(earlier);
    m_nProcessor = processor;
}

ProcessorBinding::~ProcessorBinding() {
    if (m_pEarlier)
        pthread_setaffinity_np(pthread_self(), sizeof m_pEarlier->set, &m_pEarlier->set);
}

} // namespace platform
