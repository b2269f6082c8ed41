// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/native_folder.h"

#include "platform/path_text.h"
#include "platform/text_convert.h"

namespace platform::posix {

// Gives "." when no folder part is left, because opening an empty path fails with ENOENT.
std::string NativeFolderOf(std::u16string_view path) {
    const std::string folder = ToUtf8(StripFinalComponent(path));
    return folder.empty() ? std::string(".") : folder;
}

} // namespace platform::posix
