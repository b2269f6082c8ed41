#pragma once

#include <string>
#include <string_view>

// The subfolder text with the rule's backslashes turned into the native separator.
std::u16string SubfolderTextToNative(std::u16string_view subfolderText);
