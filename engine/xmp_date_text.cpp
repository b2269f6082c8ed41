// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xmp_date_text.h"

#include "engine/date_taken_text.h"

#include <cstddef>

namespace {

constexpr std::string_view kClipDateNames[] = {"xmp:CreateDate", "exif:DateTimeOriginal",
                                               "photoshop:DateCreated", "xmpDM:shotDate"};
// Longer than any date text; a value that runs on is none.
constexpr std::size_t kMaxValueBytes = 64;

bool IsNameCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == ':' || character == '_' ||
           character == '-' || character == '.';
}

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// The value after the name that ends at the position: `="…"`, `='…'` or `>…<`.
std::string_view ValueAfter(std::string_view packet, std::size_t position) {
    while (position < packet.size() && IsSpace(packet[position]))
        ++position;
    if (position >= packet.size())
        return {};
    char closing = '<';
    if (packet[position] == '=') {
        ++position;
        while (position < packet.size() && IsSpace(packet[position]))
            ++position;
        if (position >= packet.size() || (packet[position] != '"' && packet[position] != '\''))
            return {};
        closing = packet[position];
    } else if (packet[position] != '>') {
        return {};
    }
    ++position;
    const std::size_t end = packet.find(closing, position);
    if (end == std::string_view::npos || end - position > kMaxValueBytes)
        return {};
    return packet.substr(position, end - position);
}

} // namespace

std::string_view XmpPropertyText(std::string_view packet, std::string_view name) {
    for (std::size_t found = packet.find(name); found != std::string_view::npos;
         found = packet.find(name, found + 1)) {
        // The whole name, begun by a space or an element's '<' and ended by what follows a
        // name, never a part of a longer one.
        const std::size_t end = found + name.size();
        if (found == 0 || (packet[found - 1] != '<' && !IsSpace(packet[found - 1])))
            continue;
        if (end < packet.size() && IsNameCharacter(packet[end]))
            continue;
        const std::string_view value = ValueAfter(packet, end);
        if (!value.empty())
            return value;
    }
    return {};
}

std::optional<platform::LocalDate> ReadXmpDateTaken(std::string_view packet) {
    for (const std::string_view name : kClipDateNames) {
        if (std::optional<platform::LocalDate> date =
                ParseDateTakenText(XmpPropertyText(packet, name)))
            return date;
    }
    return std::nullopt;
}
