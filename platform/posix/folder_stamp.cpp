// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_stamp.h"

#include "platform/last_error.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <ctime>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace platform {

namespace {

constexpr FolderTime kNanosecondsPerSecond = 1000000000;
// The kernel stamps with a clock that moves one tick at a time, a hundredth of a second at the
// coarsest; this leaves room for several.
constexpr FolderTime kTickMargin = kNanosecondsPerSecond / 20;
// Stamps without nanoseconds come from a file system that keeps whole seconds.
constexpr FolderTime kWholeSecondMargin = 2 * kNanosecondsPerSecond;

FolderTime TimeOf(const timespec& time) {
    return static_cast<FolderTime>(time.tv_sec) * kNanosecondsPerSecond +
           static_cast<FolderTime>(time.tv_nsec);
}

// The local file systems that stamp a folder at every change of its entries, in the kernel.
// Network file systems keep what the server said a while, user-space ones stamp as they like.
bool KeepsFolderTimes(const struct statfs& system) {
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

FolderTime FolderClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return TimeOf(now);
}

bool ReadFolderStamp(std::u16string_view folder, FolderStamp& stamp) {
    const std::string path = ToUtf8(folder);
    struct stat status;
    struct statfs system;
    if (stat(path.c_str(), &status) != 0 || statfs(path.c_str(), &system) != 0) {
        SetLastErrorCode(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        SetLastErrorCode(ENOTDIR);
        return false;
    }
    if (!KeepsFolderTimes(system)) {
        SetLastErrorCode(ENOTSUP);
        return false;
    }
    stamp.identity.volume = static_cast<std::uint64_t>(status.st_dev);
    stamp.identity.fileIndex = static_cast<std::uint64_t>(status.st_ino);
    stamp.modified = TimeOf(status.st_mtim);
    stamp.changed = TimeOf(status.st_ctim);
    return true;
}

bool StampPrecedes(const FolderStamp& stamp, FolderTime moment) {
    const bool bWholeSeconds =
        stamp.modified % kNanosecondsPerSecond == 0 && stamp.changed % kNanosecondsPerSecond == 0;
    const FolderTime margin = bWholeSeconds ? kWholeSecondMargin : kTickMargin;
    return stamp.modified < moment - margin && stamp.changed < moment - margin;
}

} // namespace platform
