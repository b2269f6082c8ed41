// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread_start.h"

#include <new>
#include <pthread.h>

namespace platform {

namespace {

// Carries a function and its argument through the single pointer that pthread_create passes on:
// StartDetachedThread allocates the pair, and RunThread copies and frees it before making the
// call.
struct ThreadStart {
    ThreadEntry entry;
    void* argument;
};

void* RunThread(void* start) {
    const ThreadStart copy = *static_cast<ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    copy.entry(copy.argument);
    return nullptr;
}

} // namespace

bool StartDetachedThread(ThreadEntry entry, void* argument) {
    auto* start = new (std::nothrow) ThreadStart{entry, argument};
    if (start == nullptr)
        return false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        delete start;
        return false;
    }
    pthread_t thread;
    const bool started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, RunThread, start) == 0;
    pthread_attr_destroy(&attributes);
    // With no thread started, the pair is still owned here; after a successful create it belongs
    // to RunThread, which may already have freed it.
    if (!started)
        delete start;
    return started;
}

} // namespace platform
