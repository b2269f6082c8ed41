// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/create_folder.h"

#include "platform/folder_tree.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// Makes a folder along with whatever levels above it are missing, and answers with an error code.
// CreateFolderTree checks the path first, then hands CreateMissingLevels the two helpers as
// callbacks. MakeFolder tries a single level and sorts the outcome, asking IsFolder only when the
// system's code leaves it open.
bool IsFolder(std::u16string_view path) {
    const DWORD attributes = GetFileAttributesW(win32::ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FolderAttempt MakeFolder(std::u16string_view folder, int& code) {
    if (CreateDirectoryW(win32::ToWide(folder).c_str(), nullptr))
        return FolderAttempt::Made;
    // Read before IsFolder runs, whose own system call may overwrite the last error.
    code = static_cast<int>(GetLastError());
    if (code == ERROR_ALREADY_EXISTS)
        return FolderAttempt::AlreadyThere;
    if (code == ERROR_PATH_NOT_FOUND)
        return FolderAttempt::ParentMissing;
    // Some shares refuse to make a folder that is there already with ERROR_ACCESS_DENIED.
    return IsFolder(folder) ? FolderAttempt::AlreadyThere : FolderAttempt::Failed;
}

int Fail(DWORD code) {
    SetLastErrorCode(static_cast<int>(code));
    return static_cast<int>(code);
}

} // namespace

int CreateFolderTree(std::u16string_view path) {
    if (!IsFullyQualified(path))
        return Fail(ERROR_BAD_PATHNAME);
    // One character of kMaxPath is kept for the terminating null.
    if (path.size() > kMaxPath - 1)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    return CreateMissingLevels(path, {MakeFolder, IsFolder, ERROR_ALREADY_EXISTS});
}

} // namespace platform
