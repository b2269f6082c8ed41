// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/file_text.h"

#include "platform/text_convert.h"

#include <algorithm>

namespace settings {

// Converts settings text between UTF-8 bytes and UTF-16 units. Both directions first test the
// whole text: below 0x80 a byte and a unit have the same value and are copied one to one, and a
// single larger one sends the whole text through the platform's conversion.
bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

std::string ToFileText(std::u16string_view text) {
    if (!std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; }))
        return platform::ToValidUtf8(text);
    std::string bytes(text.size(), '\0');
    std::transform(text.begin(), text.end(), bytes.begin(),
                   [](char16_t unit) { return static_cast<char>(unit); });
    return bytes;
}

void AppendFromFileText(std::string_view bytes, std::u16string& out) {
    if (!IsAscii(bytes)) {
        platform::AppendFromUtf8(bytes, out);
        return;
    }
    // Text already in out stays: with 2 units there and 3 bytes to add, it grows to 5 and writing
    // starts at index 2.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    std::transform(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(start),
                   [](char byte) { return static_cast<char16_t>(byte); });
}

std::u16string FromFileText(std::string_view bytes) {
    std::u16string text;
    AppendFromFileText(bytes, text);
    return text;
}

} // namespace settings
