// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/copy_data.h"

#include "platform/last_error.h"
#include "platform/posix/io_helpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>
#include <unistd.h>

namespace platform::posix {

namespace {

// Copies a known number of bytes between two open descriptors and checks afterwards that the
// source stayed as it was. CopyData starts with copies inside the kernel and changes for good to
// CopyBlockByReading when those are refused or end early. Both ways advance the descriptors' own
// offsets, so the change can come midway without losing the place.
constexpr std::int64_t kChunkBytes = std::int64_t{1} << 20;

// One block by read and write; the result as read() gives it.
ssize_t CopyBlockByReading(int from, int to, std::size_t bytes, std::unique_ptr<char[]>& buffer) {
    // Allocated on the first fallback block and reused after that; a failed allocation is reported
    // through errno, as a failed read is.
    if (!buffer) {
        buffer.reset(new (std::nothrow) char[kChunkBytes]);
        if (!buffer) {
            errno = ENOMEM;
            return -1;
        }
    }
    const ssize_t got = read(from, buffer.get(), bytes);
    if (got > 0 && !WriteAll(to, std::string_view(buffer.get(), static_cast<std::size_t>(got))))
        return -1;
    return got;
}

bool IsSameTime(const timespec& one, const timespec& other) {
    return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

} // namespace

bool CopyData(int from, int to, std::int64_t size, ProgressCallback progress, void* context) {
    std::int64_t done = 0;
    bool inKernel = true;
    std::unique_ptr<char[]> buffer;
    while (done < size) {
        // The last block is cut to what remains, so bytes added to the source after size was taken
        // are not copied: 2.5 MiB goes as 1, 1 and 0.5 MiB.
        const auto bytes = static_cast<std::size_t>(std::min(kChunkBytes, size - done));
        ssize_t copied = 0;
        if (inKernel) {
            copied = copy_file_range(from, nullptr, to, nullptr, bytes, 0);
            // Some file systems refuse the call, and some report an early end where read
            // still finds data; read and write settle both.
            if ((copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                errno == EOPNOTSUPP || errno == EBADF)) ||
                copied == 0) {
                inKernel = false;
                continue;
            }
        } else {
            copied = CopyBlockByReading(from, to, bytes, buffer);
        }
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return FailWith(errno);
        if (copied == 0)
            return FailWith(kErrorSourceChanged); // cut short while being read
        done += copied;
        if (progress != nullptr && progress(size, done, context) == ProgressAction::Cancel)
            return FailWith(kErrorCancelled);
    }
    // The loop does not run for an empty file, so this call gives the callback its one chance to
    // cancel.
    if (size == 0 && progress != nullptr && progress(0, 0, context) == ProgressAction::Cancel)
        return FailWith(kErrorCancelled);
    return true;
}

bool IsSourceUnchanged(int fd, const struct stat& beforeCopying) {
    struct stat now;
    if (fstat(fd, &now) != 0)
        return FailWith(errno);
    // Adding or removing a hard link changes ctime but not the contents, so ctime is compared only
    // while the link count is the same.
    const bool sameLinks = now.st_nlink == beforeCopying.st_nlink;
    if (now.st_size != beforeCopying.st_size || !IsSameTime(now.st_mtim, beforeCopying.st_mtim) ||
        (sameLinks && !IsSameTime(now.st_ctim, beforeCopying.st_ctim)))
        return FailWith(kErrorSourceChanged);
    return true;
}

} // namespace platform::posix
