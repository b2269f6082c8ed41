// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The two halves of a UTF-16 surrogate pair.
inline bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// File names and paths between the system's bytes and UTF-16, losslessly: each byte that is
// not part of a valid UTF-8 sequence becomes the lone surrogate U+DC00 + byte (U+DC80 to
// U+DCFF) and back, so any byte string comes back exactly and two different names never
// become one text. Every other unpaired surrogate becomes U+FFFD in the bytes.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// ToUtf8 appending to an existing buffer, so that a caller writing many lines can reuse one.
void AppendToUtf8(std::u16string_view text, std::string& out);

// FromUtf8 appending to an existing text, so that a caller converting many names can reuse
// one buffer.
void AppendFromUtf8(std::string_view text, std::u16string& out);

// Strictly valid UTF-8, for texts that are no file name (the settings file): every unpaired
// surrogate, a name's escaped byte included, becomes U+FFFD.
std::string ToValidUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

} // namespace platform
