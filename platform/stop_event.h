// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

namespace platform {

// A manual-reset signal: once set it stays set until reset. Tested without waiting.
class StopEvent {
public:
    void Set() { m_set.store(true, std::memory_order_release); }
    void Reset() { m_set.store(false, std::memory_order_release); }
    bool IsSet() const { return m_set.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_set{false};
};

} // namespace platform
