// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/stale_temporaries.h"

#include "platform/posix/io_helpers.h"
#include "platform/posix/unique_fd.h"
#include "platform/stale_temporaries.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace platform::posix {

namespace {

std::vector<std::string> TemporaryNamesIn(int folderFd, std::string_view stem) {
    std::vector<std::string> names;
    const int listingFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return names;
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr) {
        close(listingFd);
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        if (IsTemporaryName(entry->d_name, stem))
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    return names;
}

// A temporary is stale when its writer is gone: the writer's lock went with its process.
// Where the file system has no locks nothing counts as stale, so nothing in use is removed.
void RemoveIfStale(int folderFd, const std::string& name) {
    const UniqueFd fd(
        openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened;
    if (!fd.Valid() || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Remove only the file that was found stale, not one that took its name since.
    RemoveIfItNames(folderFd, name.c_str(), opened);
}

// Whether the new temporary is ours to write. Between its creation and the lock another job's
// removal may have taken it for stale: that job holds it now (it removes it), or has removed it
// already and the name stands for nothing or another file.
bool IsHeldUnderItsName(int fd, int folderFd, const std::string& name) {
    if (!HoldTemporary(fd))
        return errno != EWOULDBLOCK; // no locks here, so no removal takes it either
    struct stat created;
    return fstat(fd, &created) == 0 && NamesFile(folderFd, name.c_str(), created);
}

} // namespace

bool HoldTemporary(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

int CreateHeldTemporary(int folderFd, std::string_view stem, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TemporaryName(stem);
        UniqueFd fd(openat(folderFd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (!fd.Valid() && errno != EEXIST)
            return -1;
        if (fd.Valid() && IsHeldUnderItsName(fd.Get(), folderFd, name))
            return fd.Release();
    }
    errno = EEXIST;
    return -1;
}

void RemoveStaleTemporariesIn(int folderFd, std::string_view stem) {
    for (const std::string& name : TemporaryNamesIn(folderFd, stem))
        RemoveIfStale(folderFd, name);
}

} // namespace platform::posix

namespace platform {

void RemoveStaleTemporaries(std::u16string_view folder) {
    const posix::UniqueFd folderFd(
        open(ToUtf8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Valid())
        posix::RemoveStaleTemporariesIn(folderFd.Get(), kCopyTemporaryStem);
}

} // namespace platform
