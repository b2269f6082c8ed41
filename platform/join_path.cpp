// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

namespace platform {

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    if (name.empty())
        return std::u16string(folder);
    if (folder.empty())
        return std::u16string(name);
    while (!folder.empty() && IsPathSeparator(folder.back()))
        folder.remove_suffix(1);
    while (!name.empty() && IsPathSeparator(name.front()))
        name.remove_prefix(1);
    std::u16string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined.append(folder);
    joined.push_back(kNativeSeparator);
    joined.append(name);
    return joined;
}

} // namespace platform
