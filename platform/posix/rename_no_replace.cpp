// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/rename_no_replace.h"

#include "platform/posix/io_helpers.h"
#include "platform/posix/limited_file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

bool IsRenameFlagRefused(int code) {
    return code == EINVAL || code == ENOSYS;
}

bool IsHardLinkRefused(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == ENOSYS;
}

bool RenameNoReplace(int fromFolderFd, const char* from, int toFolderFd, const char* to) {
    if (RenameWithFlags(fromFolderFd, from, toFolderFd, to, RENAME_NOREPLACE) == 0)
        return true;
    if (!IsRenameFlagRefused(errno))
        return FailWith(errno);
    // A link refuses an existing name atomically too.
    if (LinkFile(fromFolderFd, from, toFolderFd, to, 0) == 0) {
        if (unlinkat(fromFolderFd, from, 0) == 0)
            return true;
        const int code = errno;
        unlinkat(toFolderFd, to, 0);
        return FailWith(code);
    }
    if (!IsHardLinkRefused(errno))
        return FailWith(errno);
    // FAT and exFAT through FUSE and several network mounts take neither. A file another
    // program puts under the name between this check and the rename is replaced: the one race
    // left on such file systems, as short as two calls.
    struct stat standing;
    if (fstatat(toFolderFd, to, &standing, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(EEXIST);
    if (errno != ENOENT)
        return FailWith(errno);
    return renameat(fromFolderFd, from, toFolderFd, to) == 0 || FailWith(errno);
}

} // namespace platform::posix
