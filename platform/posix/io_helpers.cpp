// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/io_helpers.h"

#include "platform/last_error.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {

// Helpers for code that works on descriptors: error reporting, complete writes, and identity
// checks by device and inode. Errors travel two ways: WriteAll leaves its code in errno, while
// FailWith, and CheckRegularFile through it, store theirs as the last error.
bool FailWith(int code) {
    SetLastErrorCode(code);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // After a write of 3 bytes out of 10 the view holds the last 7 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool CheckRegularFile(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return true;
    return FailWith(S_ISDIR(status.st_mode) ? EISDIR : kErrorNotARegularFile);
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool NamesFile(int folderFd, const char* name, const struct stat& file) {
    struct stat named;
    // A failed lookup counts as not naming the file, so RemoveIfItNames then removes nothing.
    return fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(named, file);
}

void RemoveIfItNames(int folderFd, const char* name, const struct stat& file) {
    if (NamesFile(folderFd, name, file))
        unlinkat(folderFd, name, 0);
}

} // namespace platform::posix
