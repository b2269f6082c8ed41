// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/posix/io_helpers.h"
#include "platform/posix/native_folder.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/posix/source_deletion.h"
#include "platform/posix/source_file.h"
#include "platform/posix/staged_copy.h"
#include "platform/text_convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsSameNameIgnoringAsciiCase(std::u16string_view one, std::u16string_view other) {
    return std::ranges::equal(
        one, other, [](char16_t a, char16_t b) { return ToLowerAscii(a) == ToLowerAscii(b); });
}

// Whether two paths reach one directory entry: the very path, or its spelling in another
// letter case on a file system that ignores case.
bool IsOneEntry(std::u16string_view source, std::u16string_view target) {
    struct stat sourceFolder;
    struct stat targetFolder;
    return IsSameNameIgnoringAsciiCase(FinalComponent(source), FinalComponent(target)) &&
           stat(posix::NativeFolderOf(source).c_str(), &sourceFolder) == 0 &&
           stat(posix::NativeFolderOf(target).c_str(), &targetFolder) == 0 &&
           posix::IsSameFile(sourceFolder, targetFolder);
}

// rename() does nothing, and succeeds, when both names are links of one file, so the source's
// name stays. The move is complete once that name is gone, but the last name of the file must
// never go: when both paths reach one entry (or the file has no other link) it is in place.
bool RemoveSourceNameLeftByRename(std::u16string_view source, std::u16string_view target,
                                  const char* from, const char* to) {
    struct stat atSource;
    struct stat atTarget;
    if (lstat(from, &atSource) != 0 || lstat(to, &atTarget) != 0 ||
        !posix::IsSameFile(atSource, atTarget) || atSource.st_nlink < 2 ||
        IsOneEntry(source, target))
        return true;
    return unlink(from) == 0 || posix::FailWith(errno);
}

// A rename would move a link itself and leave what it names behind, or move a whole folder: only
// a regular file is moved, as only one is copied across file systems.
bool IsRegularFileAt(const char* path) {
    struct stat status;
    return lstat(path, &status) == 0 ? posix::CheckRegularFile(status) : posix::FailWith(errno);
}

// A rename moves no data, so it makes no progress calls. EXDEV tells the caller to copy.
bool RenameOnOneFileSystem(std::u16string_view source, std::u16string_view target,
                           ExistingTarget existing) {
    const std::string from = ToUtf8(source);
    const std::string to = ToUtf8(target);
    if (!IsRegularFileAt(from.c_str()))
        return false;
    if (existing == ExistingTarget::Fail)
        return posix::RenameNoReplace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
    if (rename(from.c_str(), to.c_str()) != 0)
        return posix::FailWith(errno);
    return RemoveSourceNameLeftByRename(source, target, from.c_str(), to.c_str());
}

bool MoveAcrossFileSystems(std::u16string_view source, std::u16string_view target,
                           ProgressCallback progress, void* context, ExistingTarget existing) {
    posix::UniqueFd sourceFd;
    struct stat sourceStatus;
    if (!posix::OpenSourceFile(source, sourceFd, sourceStatus))
        return false;
    const posix::UniqueFd sourceFolderFd(
        open(posix::NativeFolderOf(source).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!sourceFolderFd.Valid())
        return posix::FailWith(errno);
    // A source that cannot be deleted (read-only card, locked file or folder) is found before
    // anything is written, so that the move fails with nothing changed.
    if (!posix::CheckSourceCanBeDeleted(sourceFolderFd.Get(), sourceFd.Get(), sourceStatus))
        return false;
    // The check above is what keeps an old target whole: once the copy replaces it, a delete
    // refused after all (a folder locked while the copy ran) leaves the photo in both places.
    // Keeping the old target aside instead would leave it under a temporary name whenever the
    // program is killed between the steps, in a folder that no later job need come back to.
    posix::StagedCopy copy;
    if (!copy.Write(sourceFd.Get(), sourceStatus, target, progress, context, existing,
                    posix::Durability::FlushToDisk) ||
        !copy.Publish(existing))
        return false;

    // The complete copy is on disk under the target's name now, and no failure removes it.
    const std::string sourceName = ToUtf8(FinalComponent(source));
    return posix::DeleteRedundantSource(sourceFolderFd.Get(), sourceName.c_str(), sourceStatus);
}

} // namespace

bool MoveFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing) {
    if (RenameOnOneFileSystem(source, target, existing))
        return true;
    if (GetLastErrorCode() != EXDEV)
        return false;
    return MoveAcrossFileSystems(source, target, progress, context, existing);
}

} // namespace platform
