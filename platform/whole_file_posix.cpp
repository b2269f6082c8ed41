/*
 * Reads a file whole, and replaces one by writing a temporary file in its folder, flushing it and
 * renaming it over the target, so that the target's name never stands for half-written content.
 * Failures of the system calls go through posix::FailWith with their errno.
 */
#include "platform/posix/io_helpers.h"
#include "platform/posix/native_folder.h"
#include "platform/posix/temp_name.h"
#include "platform/posix/unique_fd.h"
#include "platform/text_convert.h"
#include "platform/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kNameAttempts = 100;

} // namespace

bool ReadWholeFile(std::u16string_view path, std::string& bytes) {
    const posix::UniqueFd fd(open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || fstat(fd.get(), &status) != 0)
        return posix::FailWith(errno);
    if (S_ISDIR(status.st_mode))
        return posix::FailWith(EISDIR);
    // Gathered apart from the caller's string, which stays untouched when a read fails half-way.
    // The size only sets the reserve; the loop reads on to the end of the file.
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = read(fd.get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return posix::FailWith(errno);
        if (got == 0)
            break;
        content.append(block, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return true;
}

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
    const std::string folder = posix::NativeFolderOf(path);
    const std::string target = ToUtf8(path);
    // The replacement keeps the old file's permission bits; a new file gets the usual ones.
    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) : 0666;

    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = folder + '/' + posix::TemporaryName();
        posix::UniqueFd fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        // Only a taken name is worth another try; any other error would meet the next name too.
        if (!fd.valid() && errno == EEXIST)
            continue;
        if (!fd.valid())
            return posix::FailWith(errno);
        // Mode and content must be in place and flushed before the rename. The fchmod undoes the
        // umask that open applies: 0664 under a umask of 022 is created as 0644.
        if ((replacing && fchmod(fd.get(), mode) != 0) || !posix::WriteAll(fd.get(), bytes) ||
            fsync(fd.get()) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
            // Saved first, since unlink may overwrite errno.
            const int code = errno;
            unlink(temporary.c_str());
            return posix::FailWith(code);
        }
        // The rename is a change to the folder, which needs its own flush to outlast a crash.
        const posix::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderFd.valid())
            fsync(folderFd.get());
        return true;
    }
    return posix::FailWith(EEXIST);
}

} // namespace platform
