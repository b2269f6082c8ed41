// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

#include <vector>

namespace platform {

// Normalises a path as text: the root is kept, the components after it are gathered on a stack and
// joined back on. A path that is not fully qualified gives an empty text.
std::u16string LexicallyAbsolutePath(std::u16string_view path) {
    if (!IsFullyQualified(path))
        return {};
    const std::size_t rootLength = PathRootLength(path);
    std::vector<std::u16string_view> components;
    std::u16string_view rest = path.substr(rootLength);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsPathSeparator(rest[end]))
            ++end;
        const std::u16string_view component = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (component == u"..") {
            // With nothing left to remove, ".." is dropped, so it never climbs above the root: a,
            // .., .., b leaves b.
            if (!components.empty())
                components.pop_back();
        } else if (!component.empty() && component != u".") {
            components.push_back(component);
        }
    }
    std::u16string absolute(path.substr(0, rootLength));
    for (const std::u16string_view component : components)
        absolute = JoinPath(absolute, component);
    return absolute;
}

} // namespace platform
