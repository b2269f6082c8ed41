// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_escape.h"

#include "platform/path_text.h"

#include <algorithm>

namespace {

// Appends text to a line with the units that would break its layout replaced by backslash escapes:
// NeedsEscape finds them and AppendEscape writes them.
constexpr char16_t kHexDigits[] = u"0123456789abcdef";

bool IsControl(char16_t unit) {
    return unit < 0x20 || unit == 0x7F;
}

bool NeedsEscape(char16_t unit) {
    // Where the backslash separates folders it stays single; elsewhere it is doubled, so that a
    // real one cannot be taken for the start of an escape.
    return IsControl(unit) || (unit == u'\\' && unit != platform::kNativeSeparator);
}

void AppendEscape(char16_t unit, std::u16string& line) {
    if (unit == u'\t') {
        line.append(u"\\t");
    } else if (unit == u'\n') {
        line.append(u"\\n");
    } else if (unit == u'\\') {
        line.append(u"\\\\");
    } else {
        line.append(u"\\x");
        // Two digits suffice, as only control characters get here: 0x1B becomes \x1b. A unit above
        // 0xFF would index past the table.
        line.push_back(kHexDigits[unit >> 4]);
        line.push_back(kHexDigits[unit & 0xF]);
    }
}

} // namespace

void AppendEscapedForLine(std::u16string_view text, std::u16string& line) {
    line.reserve(line.size() + text.size());
    // Names seldom hold anything to escape: the runs between such units go in whole.
    auto from = text.begin();
    for (;;) {
        const auto escaped =
            std::find_if(from, text.end(), [](char16_t unit) { return NeedsEscape(unit); });
        line.append(from, escaped);
        if (escaped == text.end())
            return;
        AppendEscape(*escaped, line);
        from = escaped + 1;
    }
}
