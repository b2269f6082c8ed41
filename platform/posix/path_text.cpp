// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

namespace platform {

namespace {

// Where the final component starts: after the last separator that is followed by something
// other than a separator; 0 when there is no such separator.
std::size_t FinalComponentStart(std::u16string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (IsPathSeparator(path[i]) && !IsPathSeparator(path[i + 1]))
            start = i + 1;
    }
    return start;
}

} // namespace

bool IsPathSeparator(char16_t unit) {
    return unit == kNativeSeparator;
}

std::u16string_view FinalComponent(std::u16string_view path) {
    return path.substr(FinalComponentStart(path));
}

std::u16string StripFinalComponent(std::u16string_view path) {
    const std::u16string rootOnly(1, kNativeSeparator);
    std::size_t end = FinalComponentStart(path);
    if (end == 0)
        return !path.empty() && IsPathSeparator(path[0]) ? rootOnly : std::u16string();
    while (end > 0 && IsPathSeparator(path[end - 1]))
        --end;
    return end == 0 ? rootOnly : std::u16string(path.substr(0, end));
}

std::size_t PathRootLength(std::u16string_view path) {
    return !path.empty() && IsPathSeparator(path.front()) ? 1 : 0;
}

bool IsFullyQualified(std::u16string_view path) {
    return !path.empty() && path.front() == kNativeSeparator;
}

} // namespace platform
