#include "engine/target_path.h"

#include "platform/path_text.h"

#include <algorithm>

bool IsRootedPath(std::u16string_view path) {
    // Stripping components ends at a root, which keeps its separator, or at nothing.
    std::u16string current(path);
    while (!current.empty()) {
        std::u16string parent = platform::StripFinalComponent(current);
        if (parent == current)
            return true;
        current = std::move(parent);
    }
    return false;
}

std::u16string SubfolderTextToNative(std::u16string_view subfolderText) {
    std::u16string native(subfolderText);
    std::replace(native.begin(), native.end(), u'\\', platform::kNativeSeparator);
    return native;
}
