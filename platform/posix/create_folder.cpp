// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/create_folder.h"

#include "platform/folder_tree.h"
#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

// Supplies the POSIX calls for CreateMissingLevels and checks the path before any folder is made.
// MakeFolder turns errno into the outcome that steers the climb: ENOENT sends it one level up,
// EEXIST stops it.
FolderAttempt MakeFolder(std::u16string_view folder, int& code) {
    if (mkdir(ToUtf8(folder).c_str(), 0777) == 0)
        return FolderAttempt::Made;
    code = errno;
    if (code == EEXIST)
        return FolderAttempt::AlreadyThere;
    return code == ENOENT ? FolderAttempt::ParentMissing : FolderAttempt::Failed;
}

// stat follows links, so a link to a folder counts as one.
bool IsFolder(std::u16string_view path) {
    struct stat status;
    return stat(ToUtf8(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int Fail(int code) {
    SetLastErrorCode(code);
    return code;
}

} // namespace

int CreateFolderTree(std::u16string_view path) {
    if (!IsFullyQualified(path))
        return Fail(EINVAL);
    // kMaxPath includes the terminator, leaving 4095 units for the text.
    if (path.size() > kMaxPath - 1)
        return Fail(ENAMETOOLONG);
    return CreateMissingLevels(path, {MakeFolder, IsFolder, EEXIST});
}

} // namespace platform
