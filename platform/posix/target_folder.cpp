// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/target_folder.h"

#include "platform/posix/io_helpers.h"
#include "platform/posix/source_file.h"
#include "platform/posix/staged_copy.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

struct TargetFolder::Held {
    // Enough to name the folder to the calls that work in it: it is not read, so a folder its
    // user may write but not list takes files as it did when they went in by path.
    posix::UniqueFd fd;
    std::string nativePath;
};

TargetFolder::TargetFolder() = default;
TargetFolder::~TargetFolder() = default;

bool TargetFolder::IsStillAt(std::u16string_view path) const {
    if (m_held == nullptr || path != m_path)
        return false;
    // A folder removed meanwhile has no link left, and its number may already be another's.
    struct stat held;
    struct stat atPath;
    return fstat(m_held->fd.Get(), &held) == 0 && held.st_nlink > 0 &&
           stat(m_held->nativePath.c_str(), &atPath) == 0 && posix::IsSameFile(held, atPath);
}

bool TargetFolder::Open(std::u16string_view path) {
    m_held.reset();
    auto held = std::make_unique<Held>();
    held->nativePath = ToUtf8(path);
    held->fd.Reset(open(held->nativePath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!held->fd.Valid())
        return posix::FailWith(errno);
    m_path = path;
    m_held = std::move(held);
    return true;
}

void TargetFolder::RemoveStaleTemporaries() const {
    if (m_held != nullptr)
        posix::RemoveStaleTemporariesIn(m_held->fd.Get(), kCopyTemporaryStem);
}

bool CopyFileIntoFolder(std::u16string_view source, const TargetFolder& folder,
                        std::u16string_view fileName, ProgressCallback progress, void* context,
                        ExistingTarget existing) {
    if (folder.m_held == nullptr)
        return posix::FailWith(EBADF);
    posix::UniqueFd sourceFd;
    struct stat sourceStatus;
    posix::StagedCopy copy;
    return posix::OpenSourceFile(source, sourceFd, sourceStatus) &&
           copy.WriteInto(folder.m_held->fd.Get(), fileName, sourceFd.Get(), sourceStatus, progress,
                          context, existing, posix::Durability::WriteBack) &&
           copy.Publish(existing);
}

} // namespace platform
