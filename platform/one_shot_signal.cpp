// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/one_shot_signal.h"

namespace platform {

void OneShotSignal::Set() {
    {
        const std::lock_guard lock(m_mutex);
        m_set = true;
    }
    // Woken while the lock was held, the waiter would at once have to wait for it again.
    m_setWhileAsleep.notify_all();
}

void OneShotSignal::Wait() const {
    std::unique_lock lock(m_mutex);
    m_setWhileAsleep.wait(lock, [this] { return m_set; });
}

} // namespace platform
