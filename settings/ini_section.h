// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ini_line.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace settings {

// One line of the file as the profile holds it: a line of a UTF-8 file as read, in the text
// the profile keeps, so that it needs no copy and is written back unchanged; or the bytes of a
// line the profile made, written or converted to UTF-8.
struct IniFileLine {
    std::string_view read;
    std::string made;
    IniLine parsed;

    std::string_view Bytes() const { return made.empty() ? read : std::string_view(made); }
    std::string_view Name() const { return parsed.Name(Bytes()); }
    std::string_view Value() const { return parsed.Value(Bytes()); }
};

// Orders names as UTF-8 with the ASCII letters folded, the shorter first: 0 when they are the
// same name. The program numbers its keys 000, 001, ... 999, 1000, so they are in this order.
int CompareIniNames(std::string_view left, std::string_view right);

// A name as the file would hold it, with the ASCII letters folded; none for a name that no
// line of the file can hold (one with a lone surrogate, a name's escaped byte among them).
std::optional<std::string> FoldedIniName(std::u16string_view name);
// A name of the file, with the ASCII letters folded.
std::string FoldedIniName(std::string_view name);

// The lines of one section, split after its last key: a new key goes after the last one,
// before the blank lines and comments that close the section, so that adding a key moves no
// line. Keys are found without a scan: while their names are in the order of CompareIniNames,
// as the program writes them, by that order (and first where the last one found was, as a
// reading in file order looks), otherwise by an index of their names.
class IniSection {
public:
    // The part before any section.
    IniSection() = default;
    explicit IniSection(IniFileLine header);

    // The next line of the file.
    void Append(IniFileLine line);
    // A key that the section does not hold yet, after its last key.
    void AddKey(IniFileLine line);

    // The header; the part before any section has none.
    const IniFileLine* Header() const { return m_hasHeader ? &m_lines.front() : nullptr; }
    // The first line of the key, by its folded name; null when the section has no such key.
    IniFileLine* FindKey(std::string_view foldedName);
    const IniFileLine* FindKey(std::string_view foldedName) const;
    // The keys in file order, each with the line it reads as: its own, or its name's first.
    std::size_t KeyCount() const { return m_keyLines.size(); }
    const IniFileLine& Key(std::size_t key) const { return m_lines[m_keyLines[key]]; }
    const IniFileLine& FirstOfName(std::size_t key) const;
    // The key names in file order, each followed by a terminator, until names holds at least
    // limit units.
    void ListKeys(std::u16string& names, std::size_t limit) const;
    // The section's lines, each ended with a line feed.
    void AppendTo(std::string& bytes) const;

private:
    std::size_t FindKeyLine(std::string_view foldedName) const;
    void IndexKeys();

    bool m_hasHeader = false;
    // The header first; a deque, so that a long section grows without moving its lines.
    std::deque<IniFileLine> m_lines;
    std::vector<IniFileLine> m_trailing;
    std::vector<std::size_t> m_keyLines; // where the keys are in m_lines, in file order
    bool m_inOrder = true;
    // Where a reading in file order looks first: the key after the last one found.
    mutable std::size_t m_nextKey = 0;
    // Each name's first line, once the names are out of order.
    std::unordered_map<std::string, std::size_t> m_firstLines;
};

} // namespace settings
