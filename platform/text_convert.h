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

// UTF-16 to UTF-8 and back. Unpaired surrogates and malformed bytes become U+FFFD, so a
// conversion never fails; file names that are not valid UTF-8 do not round-trip.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// FromUtf8 appending to an existing text, so that a caller converting many names can reuse
// one buffer.
void AppendFromUtf8(std::string_view text, std::u16string& out);

} // namespace platform
