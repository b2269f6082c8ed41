// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_line.h"

namespace settings {

namespace {

// Sorts a line of an ini file into section, key or neither and tells where its name and value lie.
// The helpers only narrow views of the line and copy nothing, so the results can be given as
// offsets into the untrimmed line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Hand-edited files often quote values: FileMask="*.jpg,*.mov".
std::string_view DropQuotes(std::string_view value) {
    // The size check keeps a lone quote, which is both front and back, from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The part must be a view into the line, or the pointer difference means nothing.
std::size_t Offset(std::string_view line, std::string_view part) {
    return static_cast<std::size_t>(part.data() - line.data());
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

IniLine ParseIniLine(std::string_view line) {
    IniLine parsed;
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() == ';')
        return parsed;
    if (text.front() == '[') {
        // Text after the bracket is ignored; without a closing bracket the line is no section, nor
        // a key even if it has an equals sign.
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos) {
            const std::string_view name = TrimBlanks(text.substr(1, close - 1));
            parsed.kind = IniLineKind::Section;
            parsed.nameStart = Offset(line, name);
            parsed.nameSize = name.size();
        }
        return parsed;
    }
    // The first equals sign splits the line, so a=b=c gives the value b=c.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    const std::string_view name = TrimBlanks(text.substr(0, equals));
    // A nameless key could not be listed: its empty name would end the list.
    if (name.empty())
        return parsed;
    // Blanks go before quotes, so blanks inside the quotes stay.
    const std::string_view value = DropQuotes(TrimBlanks(text.substr(equals + 1)));
    parsed.kind = IniLineKind::Key;
    parsed.nameStart = Offset(line, name);
    parsed.nameSize = name.size();
    parsed.valueStart = Offset(line, value);
    parsed.valueSize = value.size();
    return parsed;
}

} // namespace settings
