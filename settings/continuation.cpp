// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/continuation.h"

#include "platform/compare_strings.h"
#include "platform/folder_search.h"
#include "platform/path_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace settings {

// Lists the last file's folder, sorts the paths of its files and takes the one after the last file
// as the new start. Each early return comes before the first assignment, so the two parameters
// change together or not at all.
void ContinueFromLastFile(std::u16string& firstFile, std::u16string& lastFile) {
    if (lastFile.empty())
        return;
    const std::u16string folder =
        platform::LexicallyAbsolutePath(platform::StripFinalComponent(lastFile));
    std::vector<platform::FolderEntry> entries;
    if (folder.empty() || !platform::SearchFolder(folder, u"*.*", entries))
        return;
    std::vector<std::u16string> paths;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.kind == platform::EntryKind::File)
            paths.push_back(platform::JoinPath(folder, entry.name));
    }
    // Sorting and matching use the same comparison: among a.jpg, B.jpg and c.jpg, a last file
    // b.jpg matches B.jpg and c.jpg comes next.
    std::sort(paths.begin(), paths.end(),
              [](const std::u16string& left, const std::u16string& right) {
                  return CompareStringsNoCase(left, right) < 0;
              });
    const auto match = std::find_if(paths.begin(), paths.end(), [&](const std::u16string& path) {
        return CompareStringsNoCase(path, lastFile) == 0;
    });
    // A last file that is gone or ends the order has no successor.
    if (match == paths.end() || std::next(match) == paths.end())
        return;
    firstFile = *std::next(match);
    lastFile.clear();
}

} // namespace settings
