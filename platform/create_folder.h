// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Creates the folder and every missing folder above it. Returns 0 on success, otherwise the
// error code, which is also the last error. The path must be fully qualified: a relative one
// is refused (EINVAL), so that nothing lands below whatever the current folder happens to be.
// A folder that already exists counts as success, since the caller only wants it to be there;
// a file standing where a folder must go is an error (EEXIST for the folder itself, ENOTDIR
// for one above it).
int CreateFolderTree(std::u16string_view path);

} // namespace platform
