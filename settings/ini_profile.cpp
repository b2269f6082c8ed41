#include "settings/ini_profile.h"

#include "platform/text_convert.h"
#include "platform/whole_file.h"
#include "settings/windows_1252.h"

#include <climits>

namespace settings {

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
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
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        if (keepBytes)
            profile.m_arrLines.push_back(
                {std::string(line), ParseIniLine(platform::FromUtf8(line))});
        else
            profile.m_arrLines.push_back(MakeLine(decode(line)));
    }
    return profile;
}

// What is kept is what the file will hold: valid UTF-8, in which a name's escaped byte has
// become U+FFFD.
IniProfile::Line IniProfile::MakeLine(const std::u16string& text) {
    std::string bytes = platform::ToValidUtf8(text);
    IniLine parsed = ParseIniLine(platform::FromUtf8(bytes));
    return {std::move(bytes), std::move(parsed)};
}

std::size_t IniProfile::FindSection(std::u16string_view section) const {
    for (std::size_t i = 0; i < m_arrLines.size(); ++i) {
        const IniLine& line = m_arrLines[i].parsed;
        if (line.kind == IniLineKind::Section && SameIniName(line.name, section))
            return i;
    }
    return kNotFound;
}

std::size_t IniProfile::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_arrLines.size() && m_arrLines[i].parsed.kind != IniLineKind::Section)
        ++i;
    return i;
}

std::size_t IniProfile::FindKey(std::u16string_view section, std::u16string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == kNotFound)
        return kNotFound;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const IniLine& line = m_arrLines[i].parsed;
        if (line.kind == IniLineKind::Key && SameIniName(line.name, key))
            return i;
    }
    return kNotFound;
}

std::u16string IniProfile::GetString(std::u16string_view section, std::u16string_view key,
                                     std::u16string_view defaultValue) const {
    const std::size_t index = FindKey(section, key);
    const std::u16string_view value =
        index == kNotFound ? defaultValue : std::u16string_view(m_arrLines[index].parsed.value);
    return std::u16string(value.substr(0, kMaxValueLength));
}

IniKeyList IniProfile::ListKeys(std::u16string_view section, std::size_t bufferSize) const {
    std::u16string names;
    const std::size_t header = FindSection(section);
    if (header != kNotFound) {
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i) {
            if (m_arrLines[i].parsed.kind == IniLineKind::Key) {
                names += m_arrLines[i].parsed.name;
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
    const std::size_t index = FindKey(section, key);
    if (index == kNotFound || m_arrLines[index].parsed.value.empty())
        return defaultValue;
    return ParseLeadingInteger(m_arrLines[index].parsed.value);
}

bool IniProfile::WriteString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) {
    const Line header = MakeLine(u'[' + std::u16string(section) + u']');
    const Line line = MakeLine(std::u16string(key) + u'=' + std::u16string(value));
    // Whatever is written must read back as the same section and key on one line each.
    if (section.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        header.parsed.kind != IniLineKind::Section || header.parsed.name != section ||
        line.parsed.kind != IniLineKind::Key || line.parsed.name != key)
        return false;

    const std::size_t existing = FindKey(section, key);
    if (existing != kNotFound) {
        // The key keeps the spelling it has in the file.
        const std::u16string name = m_arrLines[existing].parsed.name;
        m_arrLines[existing] = MakeLine(name + u'=' + std::u16string(value));
        return true;
    }
    const std::size_t found = FindSection(section);
    if (found == kNotFound) {
        m_arrLines.push_back(header);
        m_arrLines.push_back(line);
        return true;
    }
    std::size_t insertAt = found + 1;
    const std::size_t end = SectionEnd(found);
    for (std::size_t i = found + 1; i < end; ++i) {
        if (m_arrLines[i].parsed.kind == IniLineKind::Key)
            insertAt = i + 1;
    }
    m_arrLines.insert(m_arrLines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    return true;
}

void IniProfile::DeleteSection(std::u16string_view section) {
    // Every copy of the section goes, so that no stale one is read in its place.
    for (std::size_t header = FindSection(section); header != kNotFound;
         header = FindSection(section)) {
        m_arrLines.erase(m_arrLines.begin() + static_cast<std::ptrdiff_t>(header),
                         m_arrLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    }
}

bool IniProfile::Save() const {
    if (m_strPath.empty() || m_bUnreadable)
        return false;
    std::string bytes;
    for (const Line& line : m_arrLines) {
        bytes += line.bytes;
        bytes += '\n';
    }
    return platform::ReplaceFileAtomically(m_strPath, bytes);
}

} // namespace settings
