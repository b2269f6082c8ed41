// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/latch.h"

namespace platform {

// Wakes all waiters when the count hits exactly zero; a Wait begun later returns at once.
void Latch::CountDown() {
    const std::lock_guard lock(m_mutex);
    if (--m_count == 0)
        m_reachedZero.notify_all();
}

void Latch::Wait() {
    std::unique_lock lock(m_mutex);
    m_reachedZero.wait(lock, [this] { return m_count <= 0; });
}

} // namespace platform
