// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/staged_copy.h"

#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/posix/copy_data.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/limited_file_system.h"
#include "platform/posix/native_folder.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform::posix {

namespace {

// File systems without Unix permissions (FAT and exFAT cards and sticks, some FUSE mounts)
// refuse a mode they cannot hold; the copy then keeps the mode the mount gives it, as cp -p
// does. The modification time, which the catalogue is built from, must always be kept.
bool IsModeRefusedByFileSystem(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == EINVAL;
}

bool KeepAttributes(int fd, const struct stat& source, Durability durability) {
    if (ChangeMode(fd, source.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0 &&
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
    if (LinkFile(AT_FDCWD, procPath.c_str(), folderFd, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    // Without /proc the descriptor itself can be linked, where the process is allowed to.
    return LinkFile(fd, "", folderFd, name, AT_EMPTY_PATH);
}

} // namespace

StagedCopy::~StagedCopy() {
    if (m_stage == Stage::NamedTemporary)
        unlinkat(m_folderFd, m_temporaryName.c_str(), 0);
}

bool StagedCopy::Write(int sourceFd, const struct stat& sourceStatus, std::u16string_view target,
                       ProgressCallback progress, void* context, ExistingTarget existing,
                       Durability durability) {
    m_openedFolder.Reset(open(NativeFolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_openedFolder.Valid())
        return FailWith(errno);
    return WriteInto(m_openedFolder.Get(), FinalComponent(target), sourceFd, sourceStatus, progress,
                     context, existing, durability);
}

bool StagedCopy::WriteInto(int folderFd, std::u16string_view name, int sourceFd,
                           const struct stat& sourceStatus, ProgressCallback progress,
                           void* context, ExistingTarget existing, Durability durability) {
    m_folderFd = folderFd;
    m_name = ToUtf8(name);
    m_durability = durability;
    // Refuse early rather than after copying a large file; the publish checks again.
    struct stat standing;
    if (existing == ExistingTarget::Fail &&
        fstatat(m_folderFd, m_name.c_str(), &standing, AT_SYMLINK_NOFOLLOW) == 0)
        return FailWith(EEXIST);
    if (!CreateTemporary() ||
        !CopyData(sourceFd, m_writer.Get(), sourceStatus.st_size, progress, context) ||
        !IsSourceUnchanged(sourceFd, sourceStatus) ||
        !KeepAttributes(m_writer.Get(), sourceStatus, durability))
        return false;
    if (fstat(m_writer.Get(), &m_written) != 0)
        return FailWith(errno);
    // An unnamed file vanishes when closed, so a link must name it first: straight under the
    // target's name where nothing may be replaced, as that link refuses an existing name.
    if (m_stage == Stage::Unnamed && existing == ExistingTarget::Fail)
        return true;
    return GiveUnnamedATemporaryName() && CloseWriter();
}

bool StagedCopy::Publish(ExistingTarget existing) {
    if (m_stage == Stage::Unnamed)
        return LinkAndClose() && FlushFolder();
    if (existing == ExistingTarget::Fail) {
        if (!RenameNoReplace(m_folderFd, m_temporaryName.c_str(), m_folderFd, m_name.c_str()))
            return false;
    } else if (renameat(m_folderFd, m_temporaryName.c_str(), m_folderFd, m_name.c_str()) != 0) {
        return FailWith(errno);
    }
    m_stage = Stage::Published;
    return FlushFolder();
}

bool StagedCopy::CreateTemporary() {
    m_writer.Reset(OpenUnnamedFile(m_folderFd, O_WRONLY | O_CLOEXEC, 0600));
    if (m_writer.Valid()) {
        m_stage = Stage::Unnamed;
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return FailWith(errno);
    m_writer.Reset(CreateHeldTemporary(m_folderFd, kCopyTemporaryStem, 0600, m_temporaryName));
    if (!m_writer.Valid())
        return FailWith(errno);
    m_stage = Stage::NamedTemporary;
    return true;
}

bool StagedCopy::GiveUnnamedATemporaryName() {
    if (m_stage == Stage::NamedTemporary)
        return true;
    // Held before it has a name, so no other job's cleanup can ever take it for stale.
    HoldTemporary(m_writer.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TemporaryName();
        if (LinkUnnamed(m_writer.Get(), m_folderFd, name.c_str()) == 0) {
            m_temporaryName = std::move(name);
            m_stage = Stage::NamedTemporary;
            return true;
        }
        if (errno != EEXIST)
            return FailWith(errno);
    }
    return FailWith(EEXIST);
}

// Some file systems (network mounts above all) report a failed write only at the close.
bool StagedCopy::CloseWriter() {
    m_holder.Reset(fcntl(m_writer.Get(), F_DUPFD_CLOEXEC, 0));
    if (!m_holder.Valid())
        return FailWith(errno);
    return CloseWrittenFile(m_writer.Release()) == 0 || FailWith(errno);
}

bool StagedCopy::LinkAndClose() {
    if (LinkUnnamed(m_writer.Get(), m_folderFd, m_name.c_str()) != 0)
        return FailWith(errno);
    m_stage = Stage::Published;
    return CloseWrittenFile(m_writer.Release()) == 0 || DiscardPublished();
}

// The new name must be on disk before a move deletes its source. Should that fail, the copy's
// name goes and the source stays.
bool StagedCopy::FlushFolder() {
    return m_durability != Durability::FlushToDisk || fsync(m_folderFd) == 0 || DiscardPublished();
}

// Takes away the name just published after the step that followed failed with errno, only
// while it still stands for the copy.
bool StagedCopy::DiscardPublished() {
    const int code = errno;
    RemoveIfItNames(m_folderFd, m_name.c_str(), m_written);
    m_stage = Stage::Discarded;
    return FailWith(code);
}

} // namespace platform::posix
