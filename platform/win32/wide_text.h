// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The program's UTF-16 texts as the wide texts of the Win32 API and back: both are UTF-16 code
// units, so a name keeps every unit, unpaired surrogates included.
std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

} // namespace platform::win32
