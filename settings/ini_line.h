// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace settings {

enum class IniLineKind {
    Section, // "[name]"
    Key,     // "name=value"
    Other,   // blank lines, comments and anything else, kept as they are
};

// Where the parts of one line lie in it, so that a file's many lines need no copies of them.
struct IniLine {
    IniLineKind kind = IniLineKind::Other;
    // The section or key name, without the blanks around it.
    std::size_t nameStart = 0;
    std::size_t nameSize = 0;
    // A key's value as read: trimmed, one pair of quotes dropped.
    std::size_t valueStart = 0;
    std::size_t valueSize = 0;

    std::string_view Name(std::string_view line) const { return line.substr(nameStart, nameSize); }
    std::string_view Value(std::string_view line) const {
        return line.substr(valueStart, valueSize);
    }
};

// Classifies one line of the file (UTF-8, without its line end). The marks it looks for are
// ASCII, which never occurs inside a character of several bytes.
IniLine ParseIniLine(std::string_view line);

// Spaces and tabs around the text are not part of a name or value.
std::string_view TrimBlanks(std::string_view text);

} // namespace settings
