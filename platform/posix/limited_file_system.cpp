#include "platform/posix/limited_file_system.h"

#include <atomic>

namespace platform::posix {

namespace {

std::atomic<bool> g_simulated{false};

} // namespace

void SimulateLimitedFileSystem(bool on) {
    g_simulated.store(on, std::memory_order_relaxed);
}

bool IsLimitedFileSystemSimulated() {
    return g_simulated.load(std::memory_order_relaxed);
}

} // namespace platform::posix
