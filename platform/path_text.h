// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char16_t kNativeSeparator = u'\\';
#else
inline constexpr char16_t kNativeSeparator = u'/';
#endif

// True for a unit that separates the parts of a path: "/" here; "\" and "/" on Windows, where
// the system takes both.
bool IsPathSeparator(char16_t unit);

// True when the path starts at a root of the file system, not at the current folder: "/..."
// here; "C:\..." and "\\server\share..." on Windows, where "C:..." and a lone leading "\" hang
// on the current folder of a drive or on the current drive.
bool IsFullyQualified(std::u16string_view path);

// The part after the last separator that is followed by a character; a path without a
// separator comes back whole, and so does a root alone ("/", "C:\", "\\server\share").
std::u16string_view FinalComponent(std::u16string_view path);

// The path without its final component and the separator before it; the root keeps its
// separator ("/a" gives "/", "C:\a" gives "C:\", "\\server\share\a" gives "\\server\share\",
// "C:a" gives "C:"); a text without a separator or root becomes empty.
std::u16string StripFinalComponent(std::u16string_view path);

// How long the root the path starts with is, its separator included: 1 for "/" here; 3 for
// "C:\", 2 for "C:", 1 for "\" and the length of "\\server\share\" on Windows; 0 for a
// path from the current folder.
std::size_t PathRootLength(std::u16string_view path);

// The absolute form of a fully qualified path, worked out from the text alone: its root kept,
// "." and empty components dropped, ".." taking away the component before it. Empty for any
// other path, whose absolute form depends on the current folder.
std::u16string LexicallyAbsolutePath(std::u16string_view path);

// The folder and the relative name joined with exactly one separator; an empty name gives
// the folder itself.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);

// JoinPath into a buffer that a caller joining many paths reuses; neither part may view it.
void JoinPathInto(std::u16string_view folder, std::u16string_view name, std::u16string& joined);

} // namespace platform
