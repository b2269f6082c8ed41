#pragma once

#include <string>
#include <string_view>

// True when the path starts at a root of the file system rather than at the current folder.
bool IsRootedPath(std::u16string_view path);

// The subfolder text with the rule's backslashes turned into the native separator.
std::u16string SubfolderTextToNative(std::u16string_view subfolderText);
