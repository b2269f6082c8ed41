// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/path_limit.h"
#include "settings/ini_section.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace settings {

// A key listing in the caller's buffer: each name followed by a terminator and an empty name
// after the last. When the buffer is too small the list is cut and count is its size minus 2.
struct IniKeyList {
    std::size_t count = 0; // characters written, the final terminator not counted
    std::u16string buffer; // exactly the requested size
};

// The names of a listing, up to the empty name that ends it.
std::vector<std::u16string> SplitKeyList(const IniKeyList& list);

struct IniEntry {
    std::u16string key;
    std::u16string value;
};

// One INI file held in memory. Reads and writes work on the copy; Save puts the whole new
// text in place of the old file in one step, so a failed save leaves the old file intact.
// A missing file reads as an empty one; a file that is not valid UTF-8 is read as
// Windows-1252, as the Windows form of the program writes it.
class IniProfile {
public:
    // The longest text a read returns: a stored path always fits.
    static constexpr std::size_t kMaxValueLength = platform::kMaxPath - 1;

    static IniProfile Load(std::u16string_view path);

    std::u16string GetString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue) const;
    IniKeyList ListKeys(std::u16string_view section, std::size_t bufferSize) const;
    // Every key of the section in file order with its value, as ListKeys lists the keys and
    // GetString reads each: a key written twice reads as its first value both times.
    std::vector<IniEntry> ReadSection(std::u16string_view section) const;
    // The optional sign and decimal digits at the start of the value; the default when the
    // key is missing or its value empty.
    int GetInt(std::u16string_view section, std::u16string_view key, int defaultValue) const;

    // Creates the section and key as needed. Refuses (false) names and values that would not
    // read back as they are, one line each: line breaks, empty or padded names, '=' in a key,
    // ']' in a section, a key that would read as a comment or a section.
    bool WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view value);
    void DeleteSection(std::u16string_view section);

    // Writes the file (valid UTF-8, LF line ends). False when it could not be replaced, and
    // also when the file exists but could not be read, so that its content is never lost.
    bool Save() const;

private:
    static IniFileLine MakeLine(const std::u16string& text);
    const IniSection* FindSection(std::u16string_view section) const;
    const IniFileLine* FindKey(std::u16string_view section, std::u16string_view key) const;
    void IndexSections();

    std::u16string m_strPath;
    // The file as read, which holds the lines read from it; shared by copies of the profile.
    std::shared_ptr<const std::string> m_pText;
    // The lines before the first section, then every section in file order.
    std::vector<IniSection> m_arrSections = std::vector<IniSection>(1);
    // Each section's first copy, by its folded name (FoldedIniName).
    std::unordered_map<std::string, std::size_t> m_mapSections;
    bool m_bUnreadable = false;
};

} // namespace settings
