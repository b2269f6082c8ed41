#pragma once

#include <string>
#include <string_view>

namespace settings {

enum class IniLineKind {
    Section, // "[name]"
    Key,     // "name=value"
    Other,   // blank lines, comments and anything else, kept as they are
};

struct IniLine {
    IniLineKind kind = IniLineKind::Other;
    std::u16string name;  // section or key name, without the spaces around it
    std::u16string value; // a key's value as read: trimmed, one pair of quotes dropped
};

// Classifies one line of the file (without its line end).
IniLine ParseIniLine(std::u16string_view line);

// Spaces and tabs around the text are not part of a name or value.
std::u16string_view TrimBlanks(std::u16string_view text);

} // namespace settings
