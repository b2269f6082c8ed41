// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace platform {

// The longest path the system takes, terminator included (PATH_MAX on Linux, MAX_PATH on Windows).
#ifdef _WIN32
inline constexpr std::size_t kMaxPath = 260;
#else
inline constexpr std::size_t kMaxPath = 4096;
#endif

} // namespace platform
