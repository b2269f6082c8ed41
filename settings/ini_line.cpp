#include "settings/ini_line.h"

namespace settings {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Hand-edited files often quote values: FileMask="*.jpg,*.mov".
std::u16string_view DropQuotes(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

IniLine ParseIniLine(std::u16string_view line) {
    IniLine parsed;
    const std::u16string_view text = TrimBlanks(line);
    if (text.empty() || text.front() == u';')
        return parsed;
    if (text.front() == u'[') {
        const std::size_t close = text.find(u']');
        if (close != std::u16string_view::npos) {
            parsed.kind = IniLineKind::Section;
            parsed.name = TrimBlanks(text.substr(1, close - 1));
        }
        return parsed;
    }
    const std::size_t equals = text.find(u'=');
    if (equals == std::u16string_view::npos)
        return parsed;
    const std::u16string_view name = TrimBlanks(text.substr(0, equals));
    // A nameless key could not be listed: its empty name would end the list.
    if (name.empty())
        return parsed;
    parsed.kind = IniLineKind::Key;
    parsed.name = name;
    parsed.value = DropQuotes(TrimBlanks(text.substr(equals + 1)));
    return parsed;
}

} // namespace settings
