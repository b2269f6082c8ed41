// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/identical_file.h"

#include "platform/block_compare.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/posix/copy_data.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/native_folder.h"
#include "platform/posix/source_deletion.h"
#include "platform/posix/source_file.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Decides whether an existing target already holds the source's bytes and, on request, then
// deletes the source. MatchExistingTarget opens both files, sets apart one file under two names,
// compares size and content, and checks both descriptors again before it reports a match. A target
// that does not open as a regular file counts as Different, not as a failure. The deletion works
// with the source descriptor and the statuses that the comparison used.
std::int64_t ReadFullyAt(std::intptr_t file, std::int64_t offset, void* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count =
            pread(static_cast<int>(file), static_cast<char*>(buffer) + done, size - done,
                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        // The end of the file gives a short count, not an error: 10 bytes asked for at the start
        // of a 7-byte file return 7.
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

// A regular file at the path itself, not through a link; a pipe put there opens without
// blocking and is then refused.
bool OpenTarget(const std::string& path, posix::UniqueFd& fd, struct stat& status) {
    fd.Reset(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return fd.Valid() && fstat(fd.Get(), &status) == 0 && S_ISREG(status.st_mode);
}

bool DeleteIdenticalSource(std::u16string_view source, int sourceFd,
                           const struct stat& sourceStatus, const std::string& target,
                           const struct stat& targetStatus) {
    const posix::UniqueFd folderFd(
        open(posix::NativeFolderOf(source).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.Valid())
        return posix::FailWith(errno);
    // Must pass before the target is looked at and the source removed; a refusal leaves the source
    // in place.
    if (!posix::CheckSourceCanBeDeleted(folderFd.Get(), sourceFd, sourceStatus))
        return false;
    // The copy that makes the source redundant must still be where it was compared.
    if (!posix::NamesFile(AT_FDCWD, target.c_str(), targetStatus))
        return posix::FailWith(ENOENT);
    const std::string sourceName = ToUtf8(FinalComponent(source));
    return posix::DeleteRedundantSource(folderFd.Get(), sourceName.c_str(), sourceStatus);
}

} // namespace

bool MatchExistingTarget(std::u16string_view source, std::u16string_view target,
                         IdenticalSource after, TargetMatch& match) {
    // Set first, so that each early return leaves Different. The return value tells only whether
    // the source could be opened and, where asked for, deleted.
    match = TargetMatch::Different;
    posix::UniqueFd sourceFd;
    struct stat sourceStatus;
    if (!posix::OpenSourceFile(source, sourceFd, sourceStatus))
        return false;
    const std::string targetPath = ToUtf8(target);
    posix::UniqueFd targetFd;
    struct stat targetStatus;
    if (!OpenTarget(targetPath, targetFd, targetStatus))
        return true;
    // Two hard links to one file have equal bytes too; without this test the source could be
    // deleted as a copy of itself.
    if (posix::IsSameFile(sourceStatus, targetStatus)) {
        match = TargetMatch::SameFile;
        return true;
    }
    // The sizes come first, since a difference there needs no read. The statuses date from before
    // the comparison, so checking against them afterwards can show a change made while the bytes
    // were being read.
    if (sourceStatus.st_size != targetStatus.st_size ||
        !HaveSameBytes(ReadFullyAt, sourceFd.Get(), targetFd.Get(), sourceStatus.st_size) ||
        !posix::IsSourceUnchanged(sourceFd.Get(), sourceStatus) ||
        !posix::IsSourceUnchanged(targetFd.Get(), targetStatus))
        return true;
    // A failed deletion returns false with match still Different, although the bytes agreed.
    if (after == IdenticalSource::Delete &&
        !DeleteIdenticalSource(source, sourceFd.Get(), sourceStatus, targetPath, targetStatus))
        return false;
    match = TargetMatch::Identical;
    return true;
}

} // namespace platform
