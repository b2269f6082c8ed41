// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform::posix {

// Renames without replacing anything that stands under the new name (EEXIST then): atomically
// through RENAME_NOREPLACE, or through a link and an unlink where the file system takes no
// flags, or where it takes neither by a check that the name is free followed by a plain rename.
// False with the last error set (EXDEV between file systems); nothing has changed then.
bool RenameNoReplace(int fromFolderFd, const char* from, int toFolderFd, const char* to);

// Whether renameat2 failed because the file system does not take its flags.
bool IsRenameFlagRefused(int code);

// Whether linkat failed because the file system has no hard links.
bool IsHardLinkRefused(int code);

} // namespace platform::posix
