#pragma once

#include <string_view>

namespace platform::posix {

// Sets the last error and returns false, for one-line failure paths.
bool FailWith(int code);

// Writes every byte, resuming after interruptions and short writes; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

} // namespace platform::posix
