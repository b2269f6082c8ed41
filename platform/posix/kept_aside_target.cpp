#include "platform/posix/kept_aside_target.h"

#include "platform/last_error.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/limited_file_system.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/posix/temp_name.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {

namespace {

constexpr int kNameAttempts = 100;

} // namespace

bool KeptAsideTarget::replace(int folderFd, std::string& temporary, const std::string& target) {
    if (fstatat(folderFd, target.c_str(), &m_kept, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return FailWith(errno);
        if (!RenameNoReplace(folderFd, temporary.c_str(), folderFd, target.c_str()))
            return false;
        temporary.clear();
        return true;
    }
    // An exchange would swap a folder in; replacing one fails as a rename over it does.
    if (S_ISDIR(m_kept.st_mode))
        return FailWith(EISDIR);
    // Held before it gets a temporary name, so that no other job's cleanup takes it for stale.
    // A file this process may not open cannot be opened by such a cleanup either, and no
    // cleanup takes anything but a regular file.
    if (S_ISREG(m_kept.st_mode)) {
        m_holder.reset(
            openat(folderFd, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (m_holder.valid())
            HoldTemporary(m_holder.get());
    }
    m_folderFd = folderFd;
    m_targetName = target;
    return exchange(temporary) ||
           (IsRenameFlagRefused(GetLastErrorCode()) &&
            (linkAside(temporary) ||
             (IsHardLinkRefused(GetLastErrorCode()) && renameAside(temporary))));
}

void KeptAsideTarget::drop() {
    if (!isKept())
        return;
    RemoveIfItNames(m_folderFd, m_asideName.c_str(), m_kept);
    m_asideName.clear();
}

bool KeptAsideTarget::putBack() {
    if (renameat(m_folderFd, m_asideName.c_str(), m_folderFd, m_targetName.c_str()) != 0)
        return FailWith(errno);
    m_asideName.clear();
    return true;
}

bool KeptAsideTarget::exchange(std::string& temporary) {
    if (RenameWithFlags(m_folderFd, temporary.c_str(), m_folderFd, m_targetName.c_str(),
                        RENAME_EXCHANGE) != 0)
        return FailWith(errno);
    m_asideName = std::move(temporary);
    temporary.clear();
    return true;
}

// Where renames cannot exchange (network mounts): a second name for the old file, then the
// copy renamed over the first.
bool KeptAsideTarget::linkAside(std::string& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string aside = TemporaryName();
        if (LinkFile(m_folderFd, m_targetName.c_str(), m_folderFd, aside.c_str(), 0) != 0) {
            if (errno == EEXIST)
                continue;
            return FailWith(errno);
        }
        if (renameat(m_folderFd, temporary.c_str(), m_folderFd, m_targetName.c_str()) != 0) {
            const int code = errno;
            unlinkat(m_folderFd, aside.c_str(), 0);
            return FailWith(code);
        }
        m_asideName = std::move(aside);
        temporary.clear();
        return true;
    }
    return FailWith(EEXIST);
}

// Where there are neither exchanges nor hard links (FAT and exFAT through FUSE): the old file
// renamed aside, then the copy renamed to the freed name.
bool KeptAsideTarget::renameAside(std::string& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string aside = TemporaryName();
        if (!RenameNoReplace(m_folderFd, m_targetName.c_str(), m_folderFd, aside.c_str())) {
            if (GetLastErrorCode() == EEXIST)
                continue;
            return false;
        }
        // Between these two renames the target's name is free and both the old file and the
        // complete copy stand under temporary names only; a kill here leaves both to a later
        // job's cleanup. The move's source is still in place then, so the file being moved
        // is kept, but the old file it was to replace is lost. A file another program puts
        // under the freed name in between is replaced.
        if (renameat(m_folderFd, temporary.c_str(), m_folderFd, m_targetName.c_str()) != 0) {
            const int code = errno;
            renameat(m_folderFd, aside.c_str(), m_folderFd, m_targetName.c_str());
            return FailWith(code);
        }
        m_asideName = std::move(aside);
        temporary.clear();
        return true;
    }
    return FailWith(EEXIST);
}

} // namespace platform::posix
