// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::posix {

// Marks a temporary just created on the descriptor as being written, until the descriptor
// (and every duplicate of it) closes, so that no other job takes it for stale. False where the
// file system has no locks, or when another process holds the file.
bool HoldTemporary(int fd);

// Creates a new, empty temporary of the stem's name form in the folder for writing, with the
// permission bits the creation mask leaves of the mode, held as above, and sets its name; -1
// with errno set when none can be made.
int CreateHeldTemporary(int folderFd, std::string_view stem, mode_t mode, std::string& name);

// Removes the temporaries of the stem's name form in the folder that nobody holds.
void RemoveStaleTemporariesIn(int folderFd, std::string_view stem);

} // namespace platform::posix
