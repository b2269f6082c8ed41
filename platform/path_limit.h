#pragma once

#include <cstddef>

namespace platform {

// The longest path the system takes, terminator included (PATH_MAX here, MAX_PATH on Windows).
inline constexpr std::size_t kMaxPath = 4096;

} // namespace platform
