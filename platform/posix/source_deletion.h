// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

namespace platform::posix {

// Finds, before anything is copied, a move's source that will not let itself be deleted: no
// write access to its folder, a sticky folder where the file is neither this user's nor in this
// user's folder, or the immutable or append-only flag on the file or its folder (which stop
// root too). False with the last error set (EPERM for the rules and flags).
bool CheckSourceCanBeDeleted(int folderFd, int sourceFd, const struct stat& source);

enum class SourceDeletion { Deleted, Replaced, Refused };

// Deletes the source of a move whose copy is complete under the target's name, but only while
// its name in the folder still stands for the file copied: the same device, inode, size and
// modification time. Deleted also when the name was gone already; Replaced when another file
// stands under it; Refused with the last error set when the file copied stays there.
SourceDeletion DeleteCopiedSource(int folderFd, const char* name, const struct stat& copied);

// DeleteCopiedSource for a caller that only needs to know whether the source went: false with
// the last error set, kErrorSourceReplaced when another file stands under its name.
bool DeleteRedundantSource(int folderFd, const char* name, const struct stat& copied);

} // namespace platform::posix
