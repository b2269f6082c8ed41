#include "platform/file_ops.h"
#include "platform/posix/copy_into_folder.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/native_folder.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// 0 or -1 with errno, as rename() gives it; EXDEV tells the caller to copy instead.
int RenameFile(const char* from, const char* to, ExistingTarget existing) {
    if (existing == ExistingTarget::Replace)
        return rename(from, to);
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // The file system does not take the flag: a link refuses an existing name atomically too.
    if (link(from, to) != 0)
        return -1;
    if (unlink(from) != 0) {
        const int code = errno;
        unlink(to);
        errno = code;
        return -1;
    }
    return 0;
}

bool MoveAcrossFileSystems(std::u16string_view source, std::u16string_view target,
                           ProgressCallback progress, void* context, ExistingTarget existing) {
    posix::UniqueFd sourceFd;
    struct stat sourceStatus;
    if (!posix::OpenSourceFile(source, sourceFd, sourceStatus))
        return false;
    // A source that cannot be deleted (read-only card, no write access to its folder) is
    // found before anything is written, so that the move fails with nothing changed.
    if (access(posix::NativeFolderOf(source).c_str(), W_OK | X_OK) != 0)
        return posix::FailWith(errno);
    if (!posix::CopyIntoFolder(sourceFd.get(), sourceStatus, target, progress, context, existing,
                               posix::Durability::FlushToDisk))
        return false;
    if (unlink(ToUtf8(source).c_str()) != 0) {
        // Moved means gone from the source: take the copy back so that only the source stays.
        const int code = errno;
        unlink(ToUtf8(target).c_str());
        return posix::FailWith(code);
    }
    return true;
}

} // namespace

bool MoveFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing) {
    const std::string from = ToUtf8(source);
    // A rename moves no data, so it makes no progress calls.
    if (RenameFile(from.c_str(), ToUtf8(target).c_str(), existing) == 0)
        return true;
    if (errno != EXDEV)
        return posix::FailWith(errno);
    return MoveAcrossFileSystems(source, target, progress, context, existing);
}

} // namespace platform
