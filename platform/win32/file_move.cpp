// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/rename_no_replace.h"
#include "platform/win32/source_deletion.h"
#include "platform/win32/source_file.h"
#include "platform/win32/staged_copy.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <windows.h>

// windows.h names the system's own move with progress so; the one defined here is ours.
#undef MoveFileWithProgress

namespace platform {

namespace {

bool ReadInfoAt(std::u16string_view path, win32::FileInfo& info) {
    const win32::UniqueHandle file(win32::OpenForInfo(path));
    return file.Valid() && win32::ReadFileInfo(file.Get(), info);
}

bool IsSameNameIgnoringAsciiCase(std::u16string_view one, std::u16string_view other) {
    return std::ranges::equal(
        one, other, [](char16_t a, char16_t b) { return ToLowerAscii(a) == ToLowerAscii(b); });
}

// Whether two paths reach one directory entry: the very path, or its spelling in another
// letter case.
bool IsOneEntry(std::u16string_view source, std::u16string_view target) {
    win32::FileInfo sourceFolder;
    win32::FileInfo targetFolder;
    return IsSameNameIgnoringAsciiCase(FinalComponent(source), FinalComponent(target)) &&
           ReadInfoAt(StripFinalComponent(source), sourceFolder) &&
           ReadInfoAt(StripFinalComponent(target), targetFolder) &&
           sourceFolder.identity == targetFolder.identity;
}

// A rename onto another hard link of the same file may do nothing and succeed where the file
// system follows POSIX (Wine's mapped drives), so the source's name stays. The move is complete
// once that name is gone, but the last name of the file must never go: when both paths reach
// one entry (or the file has no other link) it is in place.
bool RemoveSourceNameLeftByRename(std::u16string_view source, std::u16string_view target) {
    win32::FileInfo atSource;
    win32::FileInfo atTarget;
    if (!ReadInfoAt(source, atSource) || !ReadInfoAt(target, atTarget) ||
        atSource.identity != atTarget.identity || atSource.links < 2 || IsOneEntry(source, target))
        return true;
    return DeleteFileW(win32::ToWide(source).c_str()) || win32::FailWithSystemError();
}

// A rename moves no data, so it makes no progress calls. ERROR_NOT_SAME_DEVICE tells the
// caller to copy.
bool RenameOnOneVolume(std::u16string_view source, std::u16string_view target,
                       ExistingTarget existing) {
    if (!win32::RenameFile(source, target, existing))
        return false;
    if (existing == ExistingTarget::Replace)
        return RemoveSourceNameLeftByRename(source, target);
    // A rename onto the file's own name, or onto another hard link of it where the file system
    // follows POSIX, succeeds and changes nothing: the name was taken, by the file itself.
    win32::FileInfo atSource;
    win32::FileInfo atTarget;
    if (ReadInfoAt(source, atSource) && ReadInfoAt(target, atTarget) &&
        atSource.identity == atTarget.identity)
        return win32::FailWith(ERROR_ALREADY_EXISTS);
    return true;
}

bool MoveAcrossVolumes(std::u16string_view source, std::u16string_view target,
                       ProgressCallback progress, void* context, ExistingTarget existing) {
    // A source that cannot be deleted (read-only, another user's, or held open by a program
    // that lets no one delete it) is found before anything is written, so that the move fails
    // with nothing changed.
    win32::UniqueHandle sourceFile;
    win32::FileInfo sourceInfo;
    if (!win32::OpenSourceFile(source, sourceFile, sourceInfo) ||
        !win32::CheckSourceCanBeDeleted(source, sourceInfo))
        return false;
    // The check above is what keeps an old target whole: once the copy replaces it, a delete
    // refused after all leaves the photo in both places. Keeping the old target aside instead
    // would leave it under a temporary name whenever the program is killed between the steps,
    // in a folder that no later job need come back to.
    win32::StagedCopy copy;
    if (!copy.Write(sourceFile.Get(), sourceInfo, target, progress, context, existing,
                    win32::Durability::FlushToDisk) ||
        !copy.Publish(existing))
        return false;

    // The complete copy is on disk under the target's name now, and no failure removes it.
    sourceFile.Reset();
    return win32::DeleteRedundantSource(source, sourceInfo);
}

} // namespace

bool MoveFileWithProgress(std::u16string_view source, std::u16string_view target,
                          ProgressCallback progress, void* context, ExistingTarget existing) {
    // A rename would move a link itself and leave what it names behind, or move a whole folder.
    if (!win32::CheckRegularFileAt(source))
        return false;
    if (RenameOnOneVolume(source, target, existing))
        return true;
    if (GetLastErrorCode() != ERROR_NOT_SAME_DEVICE)
        return false;
    return MoveAcrossVolumes(source, target, progress, context, existing);
}

} // namespace platform
