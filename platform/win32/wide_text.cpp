// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/wide_text.h"

// Converts between the two string types unit by unit, which keeps the text intact only while both
// units are equally wide.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Win32 API's wide texts are UTF-16");

namespace platform::win32 {

std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string FromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace platform::win32
