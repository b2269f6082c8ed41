// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include "platform/posix/io_helpers.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/posix/unique_fd.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The file that the chain of links at the path ends in (the path itself when it is no link),
// so that a save replaces that file and keeps the links. A relative link counts from the
// folder that holds it.
bool FollowLinks(std::string path, std::string& file) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            file = std::move(path);
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return posix::FailWith(errno);
        if (static_cast<std::size_t>(length) == sizeof target)
            return posix::FailWith(ENAMETOOLONG);
        const std::string_view link(target, static_cast<std::size_t>(length));
        if (link.starts_with('/'))
            path = link;
        else
            path = path.substr(0, NameStart(path)).append(link);
    }
    return posix::FailWith(ELOOP);
}

// The owner's write permission stands for a read-only attribute: root would write through the
// permission bits, and the user meant the file to stay as it is. The system's own refusals
// (an immutable file, a read-only mount, another owner) count as well.
bool MayReplace(const std::string& file, const struct stat& status) {
    if ((status.st_mode & S_IWUSR) == 0)
        return posix::FailWith(EACCES);
    if (access(file.c_str(), W_OK) != 0)
        return posix::FailWith(errno);
    return true;
}

} // namespace

WholeFileRead ReadWholeFile(std::u16string_view path, std::string& bytes) {
    const posix::UniqueFd fd(open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid() && errno == ENOENT) {
        posix::FailWith(ENOENT);
        return WholeFileRead::Missing;
    }
    struct stat status;
    if (!fd.Valid() || fstat(fd.Get(), &status) != 0) {
        posix::FailWith(errno);
        return WholeFileRead::Failed;
    }
    if (S_ISDIR(status.st_mode)) {
        posix::FailWith(EISDIR);
        return WholeFileRead::Failed;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = read(fd.Get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            posix::FailWith(errno);
            return WholeFileRead::Failed;
        }
        if (got == 0)
            break;
        content.append(block, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return WholeFileRead::Read;
}

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
    std::string file;
    if (!FollowLinks(ToUtf8(path), file))
        return false;
    // The replacement keeps the old file's permission bits; a new file gets the usual ones.
    struct stat old;
    const bool replacing = stat(file.c_str(), &old) == 0;
    if (replacing && !MayReplace(file, old))
        return false;
    const mode_t mode = replacing ? (old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) : 0666;

    const std::size_t nameStart = NameStart(file);
    const std::string folder = nameStart == 0 ? std::string(".") : file.substr(0, nameStart);
    const std::string name = file.substr(nameStart);
    const posix::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.Valid())
        return posix::FailWith(errno);
    // The temporaries are named after the file, so that only those of its own saves go.
    posix::RemoveStaleTemporariesIn(folderFd.Get(), name);

    std::string temporary;
    const posix::UniqueFd fd(posix::CreateHeldTemporary(folderFd.Get(), name, mode, temporary));
    if (!fd.Valid())
        return posix::FailWith(errno);
    if ((replacing && fchmod(fd.Get(), mode) != 0) || !posix::WriteAll(fd.Get(), bytes) ||
        fsync(fd.Get()) != 0 ||
        renameat(folderFd.Get(), temporary.c_str(), folderFd.Get(), name.c_str()) != 0) {
        const int code = errno;
        unlinkat(folderFd.Get(), temporary.c_str(), 0);
        return posix::FailWith(code);
    }
    fsync(folderFd.Get());
    return true;
}

} // namespace platform
