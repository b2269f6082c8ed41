// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_text.h"

#include "platform/text_convert.h"

namespace {

// Walks UTF-16 text unit by unit and appends it between quotes, with AppendUnicodeEscape for the
// units that cannot go out as they are.
constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, char16_t unit) {
    out.append("\\u");
    // Takes the digits from the top: 0xDC80 gives d, c, 8 and 0 at shifts 12, 8, 4 and 0.
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHexDigits[(unit >> shift) & 0xF]);
}

} // namespace

void AppendJsonString(std::string& out, std::u16string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone.
        const bool bPaired = platform::IsHighSurrogate(unit) && i + 1 < text.size() &&
                             platform::IsLowSurrogate(text[i + 1]);
        const bool bLone =
            !bPaired && (platform::IsHighSurrogate(unit) || platform::IsLowSurrogate(unit));
        if (unit == u'"' || unit == u'\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x20 || unit == 0x7F || bLone) {
            AppendUnicodeEscape(out, unit);
        } else if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else {
            const std::size_t units = bPaired ? 2 : 1;
            out.append(platform::ToUtf8(text.substr(i, units)));
            // Skips the low half of a pair, which would otherwise be escaped as lone.
            i += units - 1;
        }
    }
    out.push_back('"');
}
