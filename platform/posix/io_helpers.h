// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <sys/stat.h>

namespace platform::posix {

// Sets the last error and returns false, for one-line failure paths.
bool FailWith(int code);

// Writes every byte, resuming after interruptions and short writes; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// Whether a status read without following a link is of a file a job may copy or move: a
// folder fails with EISDIR, a link, pipe, socket or device with kErrorNotARegularFile.
bool CheckRegularFile(const struct stat& status);

// Whether two statuses are of one file (device and inode).
bool IsSameFile(const struct stat& one, const struct stat& other);

// Whether the name in the folder stands for the file (not following a symbolic link).
bool NamesFile(int folderFd, const char* name, const struct stat& file);

// Removes the name from the folder only while it stands for the file, so that a file another
// program has put under the name since is left alone.
void RemoveIfItNames(int folderFd, const char* name, const struct stat& file);

} // namespace platform::posix
