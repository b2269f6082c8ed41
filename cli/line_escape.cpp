// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_escape.h"

#include "platform/path_text.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

bool IsControl(char16_t unit) {
    return unit < 0x20 || unit == 0x7F;
}

} // namespace

std::u16string EscapeForLine(std::u16string_view text) {
    std::u16string line;
    line.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit == u'\t') {
            line.append(u"\\t");
        } else if (unit == u'\n') {
            line.append(u"\\n");
        } else if (unit == u'\\' && unit != platform::kNativeSeparator) {
            line.append(u"\\\\");
        } else if (IsControl(unit)) {
            line.append(u"\\x");
            line.push_back(kHexDigits[unit >> 4]);
            line.push_back(kHexDigits[unit & 0xF]);
        } else {
            line.push_back(unit);
        }
    }
    return line;
}
