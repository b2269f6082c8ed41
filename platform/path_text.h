#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr char16_t kNativeSeparator = u'/';

// True when the path starts at a root of the file system, not at the current folder.
bool IsFullyQualified(std::u16string_view path);

// The part after the last separator that is followed by a character; a path without a
// separator comes back whole.
std::u16string_view FinalComponent(std::u16string_view path);

// The path without its final component and the separator before it; the root keeps its
// separator ("/a" gives "/"); a text without a separator becomes empty.
std::u16string StripFinalComponent(std::u16string_view path);

// The folder and the relative name joined with exactly one separator; an empty name gives
// the folder itself.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);

} // namespace platform
