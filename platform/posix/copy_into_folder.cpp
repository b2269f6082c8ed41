#include "platform/posix/copy_into_folder.h"

#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/native_folder.h"
#include "platform/posix/temp_name.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

namespace platform::posix {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr int kNameAttempts = 100;

// The temporary file being written: unnamed (O_TMPFILE) when the file system allows it,
// otherwise a hidden name in the target folder that must be removed unless published.
struct TemporaryFile {
    UniqueFd fd;
    std::string name;
};

bool CreateTemporary(int folderFd, TemporaryFile& temporary) {
    temporary.fd.reset(openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (temporary.fd.valid())
        return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return FailWith(errno);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TemporaryName();
        temporary.fd.reset(
            openat(folderFd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
        if (temporary.fd.valid()) {
            temporary.name = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return FailWith(errno);
    }
    return FailWith(EEXIST);
}

void RemoveTemporary(int folderFd, const TemporaryFile& temporary) {
    if (!temporary.name.empty())
        unlinkat(folderFd, temporary.name.c_str(), 0);
}

// One block by read and write; the result as read() gives it.
ssize_t CopyBlockByReading(int from, int to, std::unique_ptr<char[]>& buffer) {
    if (!buffer) {
        buffer.reset(new (std::nothrow) char[kChunkBytes]);
        if (!buffer) {
            errno = ENOMEM;
            return -1;
        }
    }
    const ssize_t got = read(from, buffer.get(), kChunkBytes);
    if (got > 0 && !WriteAll(to, std::string_view(buffer.get(), static_cast<std::size_t>(got))))
        return -1;
    return got;
}

bool CopyData(int from, int to, std::int64_t size, ProgressCallback progress, void* context) {
    std::int64_t total = size;
    std::int64_t done = 0;
    bool inKernel = true;
    std::unique_ptr<char[]> buffer;
    for (;;) {
        ssize_t copied = 0;
        if (inKernel) {
            copied = copy_file_range(from, nullptr, to, nullptr, kChunkBytes, 0);
            // Some file systems refuse the call, and some report an early end (files of
            // /proc and the like); read and write settle both.
            if ((copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                errno == EOPNOTSUPP || errno == EBADF)) ||
                (copied == 0 && done < total)) {
                inKernel = false;
                continue;
            }
        } else {
            copied = CopyBlockByReading(from, to, buffer);
        }
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return FailWith(errno);
        if (copied == 0)
            break;
        done += copied;
        if (done > total)
            total = done; // the file grew while being copied
        if (progress != nullptr && progress(total, done, context) == ProgressAction::Cancel)
            return FailWith(kErrorCancelled);
    }
    if (done == 0 && progress != nullptr && progress(0, 0, context) == ProgressAction::Cancel)
        return FailWith(kErrorCancelled);
    return true;
}

// File systems without Unix permissions (FAT and exFAT cards and sticks, some FUSE mounts)
// refuse a mode they cannot hold; the copy then keeps the mode the mount gives it, as cp -p
// does. The modification time, which the catalogue is built from, must always be kept.
bool IsModeRefusedByFileSystem(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == EINVAL;
}

bool KeepAttributes(int fd, const struct stat& source, Durability durability) {
    if (fchmod(fd, source.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0 &&
        !IsModeRefusedByFileSystem(errno))
        return FailWith(errno);
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (futimens(fd, times) != 0 || (durability == Durability::FlushToDisk && fsync(fd) != 0))
        return FailWith(errno);
    return true;
}

// Gives an unnamed temporary file a name; fails with EEXIST when the name is taken.
int LinkUnnamed(int fd, int folderFd, const char* name) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, procPath.c_str(), folderFd, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    // Without /proc the descriptor itself can be linked, where the process is allowed to.
    return linkat(fd, "", folderFd, name, AT_EMPTY_PATH);
}

// Renames within the folder without replacing: atomic through RENAME_NOREPLACE, or through
// link and unlink where the file system does not take the flag.
bool RenameNoReplace(int folderFd, const char* from, const char* to) {
    if (renameat2(folderFd, from, folderFd, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return FailWith(errno);
    if (linkat(folderFd, from, folderFd, to, 0) != 0)
        return FailWith(errno);
    unlinkat(folderFd, from, 0);
    return true;
}

bool PublishUnnamed(int fd, int folderFd, const char* name, ExistingTarget existing) {
    if (existing == ExistingTarget::Fail)
        return LinkUnnamed(fd, folderFd, name) == 0 || FailWith(errno);
    // Replacing needs a rename, and only a named file can be renamed.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string hidden = TemporaryName();
        if (LinkUnnamed(fd, folderFd, hidden.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return FailWith(errno);
        }
        if (renameat(folderFd, hidden.c_str(), folderFd, name) == 0)
            return true;
        const int code = errno;
        unlinkat(folderFd, hidden.c_str(), 0);
        return FailWith(code);
    }
    return FailWith(EEXIST);
}

bool Publish(int folderFd, const TemporaryFile& temporary, const char* name,
             ExistingTarget existing) {
    if (temporary.name.empty())
        return PublishUnnamed(temporary.fd.get(), folderFd, name, existing);
    if (existing == ExistingTarget::Fail)
        return RenameNoReplace(folderFd, temporary.name.c_str(), name);
    return renameat(folderFd, temporary.name.c_str(), folderFd, name) == 0 || FailWith(errno);
}

bool WriteTemporary(int sourceFd, const struct stat& sourceStatus, int folderFd,
                    TemporaryFile& temporary, ProgressCallback progress, void* context,
                    Durability durability) {
    return CreateTemporary(folderFd, temporary) &&
           CopyData(sourceFd, temporary.fd.get(), sourceStatus.st_size, progress, context) &&
           KeepAttributes(temporary.fd.get(), sourceStatus, durability);
}

} // namespace

bool OpenSourceFile(std::u16string_view path, UniqueFd& fd, struct stat& status) {
    // Non-blocking, so that opening a pipe cannot hang before it is refused below.
    fd.reset(open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid() || fstat(fd.get(), &status) != 0)
        return FailWith(errno);
    if (S_ISDIR(status.st_mode))
        return FailWith(EISDIR);
    if (!S_ISREG(status.st_mode))
        return FailWith(ENOTSUP);
    return true;
}

bool CopyIntoFolder(int sourceFd, const struct stat& sourceStatus, std::u16string_view target,
                    ProgressCallback progress, void* context, ExistingTarget existing,
                    Durability durability) {
    const std::string name = ToUtf8(FinalComponent(target));
    const UniqueFd folderFd(
        open(NativeFolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return FailWith(errno);
    // Refuse early rather than after copying a large file; the publish checks again, atomically.
    struct stat existingStatus;
    if (existing == ExistingTarget::Fail &&
        fstatat(folderFd.get(), name.c_str(), &existingStatus, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(EEXIST);

    TemporaryFile temporary;
    if (!WriteTemporary(sourceFd, sourceStatus, folderFd.get(), temporary, progress, context,
                        durability) ||
        !Publish(folderFd.get(), temporary, name.c_str(), existing)) {
        const int code = GetLastErrorCode();
        RemoveTemporary(folderFd.get(), temporary);
        return FailWith(code);
    }
    // The new name must be on disk before a move deletes its source.
    if (durability == Durability::FlushToDisk && fsync(folderFd.get()) != 0) {
        const int code = errno;
        unlinkat(folderFd.get(), name.c_str(), 0);
        return FailWith(code);
    }
    return true;
}

} // namespace platform::posix
