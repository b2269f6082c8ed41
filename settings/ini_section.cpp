// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_section.h"

#include "platform/text_convert.h"
#include "settings/file_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace settings {

namespace {

// Keeps the lines of one section in file order and finds its keys by name. Append holds lines that
// are not keys in m_trailing until a later key shows that they lie between keys; it then moves
// them to m_lines, and AddKey puts the key behind them. As long as the names rise strictly,
// FindKeyLine searches m_keyLines by order. The first name that breaks this turns m_inOrder off
// for good, and IndexKeys fills the map used from then on.
constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// Bytes from 0x80 up pass unchanged, so characters of several bytes stay whole, and "É" and "é"
// remain different names.
unsigned char FoldedByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

std::optional<std::string> FoldedNameWithNonAscii(std::u16string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool paired = platform::IsHighSurrogate(name[i]) && i + 1 < name.size() &&
                            platform::IsLowSurrogate(name[i + 1]);
        if (paired)
            ++i;
        else if (platform::IsHighSurrogate(name[i]) || platform::IsLowSurrogate(name[i]))
            return std::nullopt;
    }
    return FoldedIniName(ToFileText(name));
}

} // namespace

int CompareIniNames(std::string_view left, std::string_view right) {
    // Size goes first so that "999" comes before "1000", which a plain byte comparison would put
    // the other way round.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const int difference = FoldedByte(left[i]) - FoldedByte(right[i]);
        if (difference != 0)
            return difference;
    }
    return 0;
}

std::string FoldedIniName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldedByte(c));
    return folded;
}

std::optional<std::string> FoldedIniName(std::u16string_view name) {
    // Nearly every name is ASCII, which needs no conversion.
    std::string folded(name.size(), '\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] >= 0x80)
            return FoldedNameWithNonAscii(name);
        folded[i] = static_cast<char>(FoldedByte(static_cast<char>(name[i])));
    }
    return folded;
}

IniSection::IniSection(IniFileLine header) : m_hasHeader(true) {
    m_lines.push_back(std::move(header));
}

void IniSection::Append(IniFileLine line) {
    if (line.parsed.kind != IniLineKind::Key) {
        m_trailing.push_back(std::move(line));
        return;
    }
    m_lines.insert(m_lines.end(), std::make_move_iterator(m_trailing.begin()),
                   std::make_move_iterator(m_trailing.end()));
    m_trailing.clear();
    AddKey(std::move(line));
}

void IniSection::AddKey(IniFileLine line) {
    // Equal names count as out of order too, so names in the ordered state are unique. With 000,
    // 002, 001 the third key sets off the index, which takes the first two; the emplace below then
    // adds the third, and would leave an earlier line of the same name in place.
    if (m_inOrder && !m_keyLines.empty() &&
        CompareIniNames(m_lines[m_keyLines.back()].Name(), line.Name()) >= 0) {
        m_inOrder = false;
        IndexKeys();
    }
    if (!m_inOrder)
        m_firstLines.emplace(FoldedIniName(line.Name()), m_lines.size());
    m_keyLines.push_back(m_lines.size());
    m_lines.push_back(std::move(line));
}

void IniSection::IndexKeys() {
    m_firstLines.reserve(m_keyLines.size() * 2);
    for (const std::size_t line : m_keyLines)
        m_firstLines.emplace(FoldedIniName(m_lines[line].Name()), line);
}

std::size_t IniSection::FindKeyLine(std::string_view foldedName) const {
    if (foldedName.empty() || m_keyLines.empty())
        return kNoLine;
    if (!m_inOrder) {
        const auto found = m_firstLines.find(std::string(foldedName));
        return found == m_firstLines.end() ? kNoLine : found->second;
    }
    const auto nameAt = [this](std::size_t key) { return m_lines[m_keyLines[key]].Name(); };
    // m_nextKey is only a hint: the name there is compared before use, so a wrong guess costs a
    // search, not a wrong line. Once the last key is found it equals the size, hence the bounds
    // check.
    if (m_nextKey < m_keyLines.size() && CompareIniNames(nameAt(m_nextKey), foldedName) == 0)
        return m_keyLines[m_nextKey++];
    // A key written after the last one is not there yet: no search for it.
    if (CompareIniNames(nameAt(m_keyLines.size() - 1), foldedName) < 0)
        return kNoLine;
    const auto found = std::lower_bound(m_keyLines.begin(), m_keyLines.end(), foldedName,
                                        [this](std::size_t line, std::string_view name) {
                                            return CompareIniNames(m_lines[line].Name(), name) < 0;
                                        });
    if (found == m_keyLines.end() || CompareIniNames(m_lines[*found].Name(), foldedName) != 0)
        return kNoLine;
    m_nextKey = static_cast<std::size_t>(found - m_keyLines.begin()) + 1;
    return *found;
}

// The caller may replace the line but must keep its name, as the order and the index depend on it.
IniFileLine* IniSection::FindKey(std::string_view foldedName) {
    const std::size_t line = FindKeyLine(foldedName);
    return line == kNoLine ? nullptr : &m_lines[line];
}

const IniFileLine* IniSection::FindKey(std::string_view foldedName) const {
    const std::size_t line = FindKeyLine(foldedName);
    return line == kNoLine ? nullptr : &m_lines[line];
}

const IniFileLine& IniSection::FirstOfName(std::size_t key) const {
    // In order means that no name occurs twice, so the key is its own first line; otherwise every
    // key's name is in the map and the find below cannot miss.
    if (m_inOrder)
        return Key(key);
    return m_lines[m_firstLines.find(FoldedIniName(Key(key).Name()))->second];
}

void IniSection::ListKeys(std::u16string& names, std::size_t limit) const {
    // The size is checked before each name, so the last one may pass the limit: with a limit of 6,
    // the keys 000 and 001 give 8 units.
    for (std::size_t i = 0; i < m_keyLines.size() && names.size() < limit; ++i) {
        AppendFromFileText(m_lines[m_keyLines[i]].Name(), names);
        names += u'\0';
    }
}

void IniSection::AppendTo(std::string& bytes) const {
    const auto append = [&bytes](const IniFileLine& line) {
        bytes += line.Bytes();
        bytes += '\n';
    };
    std::for_each(m_lines.begin(), m_lines.end(), append);
    std::for_each(m_trailing.begin(), m_trailing.end(), append);
}

} // namespace settings
