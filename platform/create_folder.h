#pragma once

#include <string_view>

namespace platform {

// Creates the folder and every missing folder above it. Returns 0 on success, otherwise the
// error code, which is also the last error. The path must be fully qualified: a relative one
// is refused, so that nothing lands below whatever the current folder happens to be.
int CreateFolderTree(std::u16string_view path);

} // namespace platform
