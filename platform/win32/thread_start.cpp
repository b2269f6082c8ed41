// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread_start.h"

#include <cstdint>
#include <new>
#include <process.h>
#include <windows.h>

namespace platform {

namespace {

struct ThreadStart {
    ThreadEntry entry;
    void* argument;
};

// _beginthreadex rather than CreateThread, so that the C runtime sets itself up for the thread.
unsigned __stdcall RunThread(void* start) {
    const ThreadStart copy = *static_cast<ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    copy.entry(copy.argument);
    return 0;
}

} // namespace

bool StartDetachedThread(ThreadEntry entry, void* argument) {
    auto* start = new (std::nothrow) ThreadStart{entry, argument};
    if (start == nullptr)
        return false;
    const std::uintptr_t thread = _beginthreadex(nullptr, 0, RunThread, start, 0, nullptr);
    if (thread == 0) {
        delete start;
        return false;
    }
    // The thread runs on without its handle: nothing waits for it or joins it.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}

} // namespace platform
