// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace settings {

// Text in Windows-1252, the ANSI code page in which the Windows form of the program writes its
// settings file. Every byte has a character; the five that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows
// converts them.
std::u16string FromWindows1252(std::string_view bytes);

} // namespace settings
