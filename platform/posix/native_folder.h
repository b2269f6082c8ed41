// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform::posix {

// The folder that holds the path, in the system's encoding; "." for a bare name.
std::string NativeFolderOf(std::u16string_view path);

} // namespace platform::posix
