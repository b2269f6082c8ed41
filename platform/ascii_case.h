// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Case folding of the 26 ASCII letters only, never by locale, so that orders and name
// matches do not change with the user's language settings.

inline char16_t ToLowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

inline char16_t ToUpperAscii(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

} // namespace platform
