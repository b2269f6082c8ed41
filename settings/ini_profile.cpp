// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_profile.h"

#include "platform/text_convert.h"
#include "platform/whole_file.h"
#include "settings/file_text.h"
#include "settings/windows_1252.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace settings {

namespace {

// Reads an INI file into a list of sections, answers lookups, takes edits and writes the text
// back. Load splits the bytes into lines and hands each to the last section of m_arrSections,
// whose first entry has no header; IndexSections then maps folded names to positions in that list.
// Lookups go through the map to a section and from there to a key's line, whose text becomes
// UTF-16 as it is handed out. Edits change the list and the map together in memory, and Save
// writes them to disk.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
}

// Reading stops at the first character that is not a digit, so "12px" gives 12, while "abc" and "-
// 5" give 0.
int ParseLeadingInteger(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = magnitude * 10 + (c - '0');
        // The cap is one above INT_MAX: with a 32-bit int, "-2147483648" keeps its magnitude,
        // while a positive 2147483648 is cut to INT_MAX on return. Capping after each digit also
        // keeps a long run of digits from overflowing.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// A read returns at most kMaxValueLength units.
std::u16string ReadValue(std::u16string value) {
    if (value.size() > IniProfile::kMaxValueLength)
        value.resize(IniProfile::kMaxValueLength);
    return value;
}

} // namespace

std::vector<std::u16string> SplitKeyList(const IniKeyList& list) {
    std::vector<std::u16string> names;
    const std::u16string_view text = std::u16string_view(list.buffer).substr(0, list.count);
    std::size_t start = 0;
    while (start < text.size() && text[start] != u'\0') {
        std::size_t end = text.find(u'\0', start);
        // A list cut inside a name has no terminator left within count, so the rest of the text is
        // the last name.
        if (end == std::u16string_view::npos)
            end = text.size();
        names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

IniProfile IniProfile::Load(std::u16string_view path) {
    IniProfile profile;
    profile.m_strPath = path;
    std::string bytes;
    const platform::WholeFileRead read = platform::ReadWholeFile(path, bytes);
    if (read != platform::WholeFileRead::Read) {
        // Only a failed read blocks Save later; a missing file leaves the flag false, so that Save
        // can create it.
        profile.m_bUnreadable = read == platform::WholeFileRead::Failed;
        return profile;
    }
    profile.m_pText = std::make_shared<const std::string>(std::move(bytes));
    // The lines point into this shared text, so it must outlive every line read from it.
    std::string_view rest = *profile.m_pText;
    const bool byteOrderMark = rest.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark)
        rest.remove_prefix(kUtf8ByteOrderMark.size());
    // A file that is not UTF-8 throughout comes from the Windows form of the program, which
    // writes the ANSI code page; a byte-order mark says UTF-8 all the same. Such lines are
    // written back as UTF-8.
    const bool keepBytes = IsAscii(rest) || platform::IsValidUtf8(rest);
    const auto decode = byteOrderMark ? platform::FromUtf8 : FromWindows1252;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (text.ends_with('\r'))
            text.remove_suffix(1);
        IniFileLine line =
            keepBytes ? IniFileLine{text, {}, ParseIniLine(text)} : MakeLine(decode(text));
        if (line.parsed.kind == IniLineKind::Section)
            profile.m_arrSections.emplace_back(std::move(line));
        else
            profile.m_arrSections.back().Append(std::move(line));
    }
    profile.IndexSections();
    return profile;
}

// What is kept is what the file will hold: valid UTF-8, in which a name's escaped byte has
// become U+FFFD.
IniFileLine IniProfile::MakeLine(const std::u16string& text) {
    std::string bytes = ToFileText(text);
    // The parse stores offsets, not pointers, so it stays right when the string is moved into the
    // result.
    const IniLine parsed = ParseIniLine(bytes);
    return {{}, std::move(bytes), parsed};
}

void IniProfile::IndexSections() {
    m_mapSections.clear();
    // Entry 0 has no header to take a name from. emplace leaves an existing entry alone, so of two
    // sections with the same name the first is the one that is read.
    for (std::size_t i = 1; i < m_arrSections.size(); ++i)
        m_mapSections.emplace(FoldedIniName(m_arrSections[i].Header()->Name()), i);
}

const IniSection* IniProfile::FindSection(std::u16string_view section) const {
    const std::optional<std::string> name = FoldedIniName(section);
    if (!name)
        return nullptr;
    const auto found = m_mapSections.find(*name);
    return found == m_mapSections.end() ? nullptr : &m_arrSections[found->second];
}

const IniFileLine* IniProfile::FindKey(std::u16string_view section, std::u16string_view key) const {
    const IniSection* found = FindSection(section);
    const std::optional<std::string> name = FoldedIniName(key);
    return found == nullptr || !name ? nullptr : found->FindKey(*name);
}

std::u16string IniProfile::GetString(std::u16string_view section, std::u16string_view key,
                                     std::u16string_view defaultValue) const {
    const IniFileLine* line = FindKey(section, key);
    return ReadValue(line == nullptr ? std::u16string(defaultValue) : FromFileText(line->Value()));
}

std::vector<IniEntry> IniProfile::ReadSection(std::u16string_view section) const {
    std::vector<IniEntry> entries;
    if (const IniSection* found = FindSection(section)) {
        entries.reserve(found->KeyCount());
        for (std::size_t key = 0; key < found->KeyCount(); ++key)
            entries.push_back({FromFileText(found->Key(key).Name()),
                               ReadValue(FromFileText(found->FirstOfName(key).Value()))});
    }
    return entries;
}

IniKeyList IniProfile::ListKeys(std::u16string_view section, std::size_t bufferSize) const {
    std::u16string names;
    // What does not fit in the buffer is cut anyway.
    if (const IniSection* found = FindSection(section))
        found->ListKeys(names, bufferSize);
    IniKeyList list;
    list.buffer.assign(bufferSize, u'\0');
    // With fewer than two units, bufferSize - 2 below would wrap round.
    if (names.empty() || bufferSize < 2)
        return list;
    // The list ends with one more terminator; when that does not fit, the list is cut so
    // that two terminators close it.
    list.count = names.size() + 1 <= bufferSize ? names.size() : bufferSize - 2;
    // With the keys 000 and 001, names holds 8 units: a buffer of 9 takes them all, while one of 8
    // gets a count of 6, which is "000", a terminator and "00".
    list.buffer.replace(0, list.count, names, 0, list.count);
    return list;
}

int IniProfile::GetInt(std::u16string_view section, std::u16string_view key,
                       int defaultValue) const {
    const IniFileLine* line = FindKey(section, key);
    // A value that is there but has no leading digits gives 0, not the default.
    if (line == nullptr || line->Value().empty())
        return defaultValue;
    return ParseLeadingInteger(line->Value());
}

bool IniProfile::WriteString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) {
    if (section.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    // Whatever is written must read back as the same key on one line.
    IniFileLine line = MakeLine(std::u16string(key) + u'=' + std::u16string(value));
    // The name is compared in full, case included: a key " Width" would read back as "Width" and
    // is refused before anything has changed.
    if (line.parsed.kind != IniLineKind::Key || FromFileText(line.Name()) != key)
        return false;

    std::optional<std::string> sectionName = FoldedIniName(section);
    if (!sectionName)
        return false;
    const auto found = m_mapSections.find(*sectionName);
    if (found == m_mapSections.end()) {
        // A new section must read back as itself too; one that exists does, by its name.
        IniFileLine header = MakeLine(u'[' + std::u16string(section) + u']');
        if (header.parsed.kind != IniLineKind::Section || FromFileText(header.Name()) != section)
            return false;
        // The position is taken before the section is added, while the size is still the index the
        // new one will get.
        m_mapSections.emplace(std::move(*sectionName), m_arrSections.size());
        m_arrSections.emplace_back(std::move(header)).AddKey(std::move(line));
        return true;
    }
    IniSection& target = m_arrSections[found->second];
    IniFileLine* existing = target.FindKey(FoldedIniName(line.Name()));
    if (existing == nullptr) {
        target.AddKey(std::move(line));
        return true;
    }
    // The key keeps the spelling it has in the file.
    *existing = MakeLine(FromFileText(existing->Name()) + u'=' + std::u16string(value));
    return true;
}

void IniProfile::DeleteSection(std::u16string_view section) {
    // Every copy of the section goes, so that no stale one is read in its place.
    const std::optional<std::string> folded = FoldedIniName(section);
    if (!folded || !m_mapSections.contains(*folded))
        return;
    const std::string& name = *folded;
    // The search starts after entry 0, whose Header() is null and must not reach the comparison.
    const auto kept = std::remove_if(
        m_arrSections.begin() + 1, m_arrSections.end(), [&name](const IniSection& candidate) {
            return CompareIniNames(candidate.Header()->Name(), name) == 0;
        });
    m_arrSections.erase(kept, m_arrSections.end());
    // The erase shifts the sections behind it, so the positions in the map have to be built again.
    IndexSections();
}

bool IniProfile::Save() const {
    if (m_strPath.empty() || m_bUnreadable)
        return false;
    std::string bytes;
    // Every line gets a line feed, even a last line that had none, and a byte-order mark dropped
    // by Load is not written again.
    for (const IniSection& section : m_arrSections)
        section.AppendTo(bytes);
    return platform::ReplaceFileAtomically(m_strPath, bytes);
}

} // namespace settings
