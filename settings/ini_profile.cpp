#include "settings/ini_profile.h"

#include "platform/compare_strings.h"
#include "platform/text_convert.h"
#include "platform/whole_file.h"
#include "settings/windows_1252.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace settings {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

int ParseLeadingInteger(std::u16string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

std::vector<std::u16string> SplitKeyList(const IniKeyList& list) {
    std::vector<std::u16string> names;
    const std::u16string_view text = std::u16string_view(list.buffer).substr(0, list.count);
    std::size_t start = 0;
    while (start < text.size() && text[start] != u'\0') {
        std::size_t end = text.find(u'\0', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void IniProfile::Section::Append(Line line) {
    if (line.parsed.kind != IniLineKind::Key) {
        trailing.push_back(std::move(line));
        return;
    }
    lines.insert(lines.end(), std::make_move_iterator(trailing.begin()),
                 std::make_move_iterator(trailing.end()));
    trailing.clear();
    AddKey(std::move(line));
}

void IniProfile::Section::AddKey(Line line) {
    keys.emplace(FoldCase(line.parsed.name), lines.size());
    lines.push_back(std::move(line));
}

IniProfile IniProfile::Load(std::u16string_view path) {
    IniProfile profile;
    profile.m_strPath = path;
    std::string bytes;
    const platform::WholeFileRead read = platform::ReadWholeFile(path, bytes);
    if (read != platform::WholeFileRead::Read) {
        profile.m_bUnreadable = read == platform::WholeFileRead::Failed;
        return profile;
    }
    std::string_view rest = bytes;
    const bool byteOrderMark = rest.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark)
        rest.remove_prefix(kUtf8ByteOrderMark.size());
    // A file that is not UTF-8 throughout comes from the Windows form of the program, which
    // writes the ANSI code page; a byte-order mark says UTF-8 all the same. Such lines are
    // written back as UTF-8.
    const bool keepBytes = platform::IsValidUtf8(rest);
    const auto decode = byteOrderMark ? platform::FromUtf8 : FromWindows1252;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (text.ends_with('\r'))
            text.remove_suffix(1);
        Line line = keepBytes ? Line{std::string(text), ParseIniLine(platform::FromUtf8(text))}
                              : MakeLine(decode(text));
        if (line.parsed.kind == IniLineKind::Section)
            profile.m_arrSections.emplace_back().lines.push_back(std::move(line));
        else
            profile.m_arrSections.back().Append(std::move(line));
    }
    profile.IndexSections();
    return profile;
}

// What is kept is what the file will hold: valid UTF-8, in which a name's escaped byte has
// become U+FFFD.
IniProfile::Line IniProfile::MakeLine(const std::u16string& text) {
    std::string bytes = platform::ToValidUtf8(text);
    IniLine parsed = ParseIniLine(platform::FromUtf8(bytes));
    return {std::move(bytes), std::move(parsed)};
}

// The first section, the lines before any, has no name.
void IniProfile::IndexSections() {
    m_mapSections.clear();
    for (std::size_t i = 1; i < m_arrSections.size(); ++i)
        m_mapSections.emplace(FoldCase(m_arrSections[i].lines.front().parsed.name), i);
}

const IniProfile::Section* IniProfile::FindSection(std::u16string_view section) const {
    const auto found = m_mapSections.find(FoldCase(section));
    return found == m_mapSections.end() ? nullptr : &m_arrSections[found->second];
}

const IniProfile::Line* IniProfile::FindKey(std::u16string_view section,
                                            std::u16string_view key) const {
    const Section* found = FindSection(section);
    if (found == nullptr)
        return nullptr;
    const auto line = found->keys.find(FoldCase(key));
    return line == found->keys.end() ? nullptr : &found->lines[line->second];
}

std::u16string IniProfile::GetString(std::u16string_view section, std::u16string_view key,
                                     std::u16string_view defaultValue) const {
    const Line* line = FindKey(section, key);
    const std::u16string_view value =
        line == nullptr ? defaultValue : std::u16string_view(line->parsed.value);
    return std::u16string(value.substr(0, kMaxValueLength));
}

IniKeyList IniProfile::ListKeys(std::u16string_view section, std::size_t bufferSize) const {
    std::u16string names;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (line.parsed.kind == IniLineKind::Key) {
                names += line.parsed.name;
                names += u'\0';
            }
        }
    }
    IniKeyList list;
    list.buffer.assign(bufferSize, u'\0');
    if (names.empty() || bufferSize < 2)
        return list;
    // The list ends with one more terminator; when that does not fit, the list is cut so
    // that two terminators close it.
    list.count = names.size() + 1 <= bufferSize ? names.size() : bufferSize - 2;
    list.buffer.replace(0, list.count, names, 0, list.count);
    return list;
}

int IniProfile::GetInt(std::u16string_view section, std::u16string_view key,
                       int defaultValue) const {
    const Line* line = FindKey(section, key);
    if (line == nullptr || line->parsed.value.empty())
        return defaultValue;
    return ParseLeadingInteger(line->parsed.value);
}

bool IniProfile::WriteString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) {
    Line header = MakeLine(u'[' + std::u16string(section) + u']');
    Line line = MakeLine(std::u16string(key) + u'=' + std::u16string(value));
    // Whatever is written must read back as the same section and key on one line each.
    if (section.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        header.parsed.kind != IniLineKind::Section || header.parsed.name != section ||
        line.parsed.kind != IniLineKind::Key || line.parsed.name != key)
        return false;

    const auto found = m_mapSections.find(FoldCase(section));
    if (found == m_mapSections.end()) {
        m_mapSections.emplace(FoldCase(section), m_arrSections.size());
        Section& added = m_arrSections.emplace_back();
        added.lines.push_back(std::move(header));
        added.AddKey(std::move(line));
        return true;
    }
    Section& target = m_arrSections[found->second];
    const auto existing = target.keys.find(FoldCase(key));
    if (existing == target.keys.end()) {
        target.AddKey(std::move(line));
        return true;
    }
    // The key keeps the spelling it has in the file.
    Line& replaced = target.lines[existing->second];
    replaced = MakeLine(replaced.parsed.name + u'=' + std::u16string(value));
    return true;
}

void IniProfile::DeleteSection(std::u16string_view section) {
    // Every copy of the section goes, so that no stale one is read in its place.
    const std::u16string name = FoldCase(section);
    if (!m_mapSections.contains(name))
        return;
    const auto kept = std::remove_if(
        m_arrSections.begin() + 1, m_arrSections.end(), [&name](const Section& candidate) {
            return FoldCase(candidate.lines.front().parsed.name) == name;
        });
    m_arrSections.erase(kept, m_arrSections.end());
    IndexSections();
}

bool IniProfile::Save() const {
    if (m_strPath.empty() || m_bUnreadable)
        return false;
    std::string bytes;
    for (const Section& section : m_arrSections) {
        for (const std::vector<Line>* part : {&section.lines, &section.trailing}) {
            for (const Line& line : *part) {
                bytes += line.bytes;
                bytes += '\n';
            }
        }
    }
    return platform::ReplaceFileAtomically(m_strPath, bytes);
}

} // namespace settings
