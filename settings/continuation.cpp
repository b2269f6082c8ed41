#include "settings/continuation.h"

#include "platform/compare_strings.h"
#include "platform/folder_search.h"
#include "platform/path_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace settings {

namespace {

// The absolute form of a folder, worked out from the text alone: "." and empty components
// dropped, ".." taking away the component before it. Empty for a relative folder, whose
// absolute form depends on the current folder and so never matches a stored path.
std::u16string AbsoluteFolder(std::u16string_view folder) {
    if (folder.empty() || folder.front() != platform::kNativeSeparator)
        return {};
    std::vector<std::u16string_view> components;
    while (!folder.empty()) {
        folder.remove_prefix(1);
        const std::size_t end = folder.find(platform::kNativeSeparator);
        const std::u16string_view component = folder.substr(0, end);
        folder = end == std::u16string_view::npos ? std::u16string_view() : folder.substr(end);
        if (component == u"..") {
            if (!components.empty())
                components.pop_back();
        } else if (!component.empty() && component != u".") {
            components.push_back(component);
        }
    }
    std::u16string absolute(1, platform::kNativeSeparator);
    for (const std::u16string_view component : components)
        absolute = platform::JoinPath(absolute, component);
    return absolute;
}

} // namespace

void ContinueFromLastFile(std::u16string& firstFile, std::u16string& lastFile) {
    if (lastFile.empty())
        return;
    const std::u16string folder = AbsoluteFolder(platform::StripFinalComponent(lastFile));
    std::vector<platform::FolderEntry> entries;
    if (folder.empty() || !platform::SearchFolder(folder, u"*.*", entries))
        return;
    std::vector<std::u16string> paths;
    for (const platform::FolderEntry& entry : entries) {
        if (!entry.isDirectory)
            paths.push_back(platform::JoinPath(folder, entry.name));
    }
    std::sort(paths.begin(), paths.end(),
              [](const std::u16string& left, const std::u16string& right) {
                  return CompareStringsNoCase(left, right) < 0;
              });
    const auto match = std::find_if(paths.begin(), paths.end(), [&](const std::u16string& path) {
        return CompareStringsNoCase(path, lastFile) == 0;
    });
    if (match == paths.end() || std::next(match) == paths.end())
        return;
    firstFile = *std::next(match);
    lastFile.clear();
}

} // namespace settings
