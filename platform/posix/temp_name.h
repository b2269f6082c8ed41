#pragma once

#include <string>

namespace platform::posix {

// A hidden file name for a temporary file that is unlikely to be taken; callers still create
// it exclusively and try another name when it is.
std::string TemporaryName();

} // namespace platform::posix
