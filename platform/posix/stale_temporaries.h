#pragma once

#include <string_view>

namespace platform::posix {

// Marks a temporary just created on the descriptor as being written, until the descriptor
// closes, so that no other job takes it for stale. False where the file system has no locks.
bool HoldTemporary(int fd);

// Removes the temporaries of the stem's name form in the folder that nobody holds.
void RemoveStaleTemporariesIn(int folderFd, std::string_view stem);

} // namespace platform::posix
