// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"

namespace platform {

namespace {

bool IsDriveLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

bool StartsWithDrive(std::u16string_view path) {
    return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':';
}

bool StartsWithUncPrefix(std::u16string_view path) {
    return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

// Where the next separator at or after from is, or the end of the path.
std::size_t NextSeparator(std::u16string_view path, std::size_t from) {
    while (from < path.size() && !IsPathSeparator(path[from]))
        ++from;
    return from;
}

// The length of the root the path starts with, its separator included: "C:\", "C:" (the
// current folder of drive C), "\" (the root of the current drive), "\\server\share\"; 0 for a
// path relative to the current folder. A long-path prefix reads as a server named "?", so
// "\\?\C:\" is a root too.
} // namespace

std::size_t PathRootLength(std::u16string_view path) {
    if (StartsWithUncPrefix(path)) {
        const std::size_t serverEnd = NextSeparator(path, 2);
        if (serverEnd == path.size())
            return path.size();
        const std::size_t shareEnd = NextSeparator(path, serverEnd + 1);
        return shareEnd == path.size() ? shareEnd : shareEnd + 1;
    }
    if (StartsWithDrive(path))
        return path.size() > 2 && IsPathSeparator(path[2]) ? 3 : 2;
    return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

namespace {

// Where the final component starts: after the root, past the last separator that is followed
// by something other than a separator. The path's end when nothing but the root is there.
std::size_t FinalComponentStart(std::u16string_view path, std::size_t rootLength) {
    std::size_t start = rootLength;
    bool bAnyName = false;
    for (std::size_t i = rootLength; i < path.size(); ++i) {
        if (IsPathSeparator(path[i]))
            continue;
        bAnyName = true;
        if (i > rootLength && IsPathSeparator(path[i - 1]))
            start = i;
    }
    return bAnyName ? start : path.size();
}

} // namespace

// The system takes "/" wherever it takes "\", so both part a path; joins write "\".
bool IsPathSeparator(char16_t unit) {
    return unit == kNativeSeparator || unit == u'/';
}

std::u16string_view FinalComponent(std::u16string_view path) {
    const std::size_t rootLength = PathRootLength(path);
    const std::size_t start = FinalComponentStart(path, rootLength);
    // A root alone comes back whole, as "/" does on other systems.
    return start == path.size() ? path : path.substr(start);
}

std::u16string StripFinalComponent(std::u16string_view path) {
    const std::size_t rootLength = PathRootLength(path);
    std::size_t end = FinalComponentStart(path, rootLength);
    if (end == path.size())
        return std::u16string(path.substr(0, rootLength));
    while (end > rootLength && IsPathSeparator(path[end - 1]))
        --end;
    return std::u16string(path.substr(0, end));
}

bool IsFullyQualified(std::u16string_view path) {
    return StartsWithUncPrefix(path) ||
           (StartsWithDrive(path) && path.size() > 2 && IsPathSeparator(path[2]));
}

} // namespace platform
