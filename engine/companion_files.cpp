// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/companion_files.h"

#include "engine/date_taken_extensions.h"
#include "platform/compare_strings.h"
#include "platform/path_text.h"

#include <unordered_map>

namespace {

// Where the dot before the extension of the path's file name stands, or npos when the name has
// none. A name whose only dot is its first unit (".xmp") is all stem.
std::size_t ExtensionDot(std::u16string_view path) {
    const std::size_t separator = path.rfind(platform::kNativeSeparator);
    const std::size_t nameStart = separator == std::u16string_view::npos ? 0 : separator + 1;
    const std::size_t dot = path.rfind(u'.');
    return dot == std::u16string_view::npos || dot <= nameStart ? std::u16string_view::npos : dot;
}

} // namespace

bool IsMainFileName(std::u16string_view fileName) {
    const std::size_t dot = ExtensionDot(fileName);
    return dot != std::u16string_view::npos && IsDateTakenExtension(fileName.substr(dot + 1));
}

std::vector<std::vector<std::size_t>> FindMainFiles(const std::vector<std::u16string>& entries) {
    std::vector<std::vector<std::size_t>> mainFiles(entries.size());
    // Both keyed by the folded entry, folder included, so only files of one folder meet.
    std::unordered_map<std::u16string, std::vector<std::size_t>> byStem;
    std::unordered_map<std::u16string, std::size_t> byName;
    std::vector<bool> isMain(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string_view entry = entries[i];
        if (!IsMainFileName(entry))
            continue;
        isMain[i] = true;
        byStem[FoldCase(entry.substr(0, ExtensionDot(entry)))].push_back(i);
        byName.try_emplace(FoldCase(entry), i);
    }
    if (byName.empty())
        return mainFiles;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string_view entry = entries[i];
        const std::size_t dot = ExtensionDot(entry);
        if (isMain[i] || dot == std::u16string_view::npos)
            continue;
        const std::u16string base = FoldCase(entry.substr(0, dot));
        if (const auto named = byName.find(base); named != byName.end())
            mainFiles[i].push_back(named->second);
        else if (const auto stem = byStem.find(base); stem != byStem.end())
            mainFiles[i] = stem->second;
    }
    return mainFiles;
}
