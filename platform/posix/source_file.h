// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/posix/unique_fd.h"

#include <string_view>
#include <sys/stat.h>

namespace platform::posix {

// Opens a regular file for reading and reads its status, not following a link. Folders are
// refused with EISDIR and other kinds (links, pipes, devices, sockets) with
// kErrorNotARegularFile; false with the last error set.
bool OpenSourceFile(std::u16string_view path, UniqueFd& fd, struct stat& status);

} // namespace platform::posix
