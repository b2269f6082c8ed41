// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/source_deletion.h"

#include "platform/last_error.h"
#include "platform/posix/io_helpers.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::posix {

namespace {

bool HasFlagThatStopsDeletion(int fd) {
    // File systems without such flags refuse the call; nothing stops a deletion there.
    int flags = 0;
    return ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// In a sticky folder (like /tmp) only the file's owner, the folder's owner and a privileged
// user may delete; root is taken as privileged.
bool MayDeleteFromStickyFolder(const struct stat& folder, const struct stat& file) {
    const uid_t user = geteuid();
    return user == 0 || user == file.st_uid || user == folder.st_uid;
}

enum class SourceName { StandsForCopied, Gone, Replaced, Unknown };

SourceName LookUp(int folderFd, const char* name, const struct stat& copied) {
    struct stat named;
    if (fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? SourceName::Gone : SourceName::Unknown;
    return IsSameFile(named, copied) && named.st_size == copied.st_size &&
                   named.st_mtim.tv_sec == copied.st_mtim.tv_sec &&
                   named.st_mtim.tv_nsec == copied.st_mtim.tv_nsec
               ? SourceName::StandsForCopied
               : SourceName::Replaced;
}

SourceDeletion Settled(SourceName found) {
    return found == SourceName::Gone ? SourceDeletion::Deleted : SourceDeletion::Replaced;
}

} // namespace

bool CheckSourceCanBeDeleted(int folderFd, int sourceFd, const struct stat& source) {
    if (faccessat(folderFd, ".", W_OK | X_OK, 0) != 0)
        return FailWith(errno);
    struct stat folder;
    if (fstat(folderFd, &folder) != 0)
        return FailWith(errno);
    if (HasFlagThatStopsDeletion(sourceFd) || HasFlagThatStopsDeletion(folderFd) ||
        ((folder.st_mode & S_ISVTX) != 0 && !MayDeleteFromStickyFolder(folder, source)))
        return FailWith(EPERM);
    return true;
}

SourceDeletion DeleteCopiedSource(int folderFd, const char* name, const struct stat& copied) {
    const SourceName found = LookUp(folderFd, name, copied);
    if (found == SourceName::Unknown) {
        SetLastErrorCode(errno);
        return SourceDeletion::Refused;
    }
    if (found != SourceName::StandsForCopied)
        return Settled(found);
    // Another program can still put a new file under the name between the look-up above and
    // the unlink below, which would then delete that file uncopied: no call removes a name
    // only while it stands for a given file, so the two follow each other with nothing between.
    if (unlinkat(folderFd, name, 0) == 0)
        return SourceDeletion::Deleted;
    const int code = errno;
    // The unlink may have failed because the name changed meanwhile.
    const SourceName after = LookUp(folderFd, name, copied);
    if (after == SourceName::Gone || after == SourceName::Replaced)
        return Settled(after);
    SetLastErrorCode(code);
    return SourceDeletion::Refused;
}

bool DeleteRedundantSource(int folderFd, const char* name, const struct stat& copied) {
    switch (DeleteCopiedSource(folderFd, name, copied)) {
    case SourceDeletion::Deleted:
        return true;
    case SourceDeletion::Replaced:
        // The copy holds the only version of the file, the source's name another one.
        return FailWith(kErrorSourceReplaced);
    case SourceDeletion::Refused:
        break;
    }
    return false;
}

} // namespace platform::posix
