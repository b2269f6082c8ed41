// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

namespace platform {

// Builds the joined path in the caller's buffer, which JoinPath supplies fresh. The buffer is
// cleared before the parts are read, so neither may point into it.
void JoinPathInto(std::u16string_view folder, std::u16string_view name, std::u16string& joined) {
    joined.clear();
    if (name.empty()) {
        joined.append(folder);
        return;
    }
    if (folder.empty()) {
        joined.append(name);
        return;
    }
    // The root "/" is stripped to nothing here, and the separator added below restores it: "/" and
    // "a" give "/a".
    while (!folder.empty() && IsPathSeparator(folder.back()))
        folder.remove_suffix(1);
    while (!name.empty() && IsPathSeparator(name.front()))
        name.remove_prefix(1);
    joined.reserve(folder.size() + 1 + name.size());
    joined.append(folder);
    joined.push_back(kNativeSeparator);
    joined.append(name);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined;
    JoinPathInto(folder, name, joined);
    return joined;
}

} // namespace platform
