// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/source_entries.h"

#include "platform/compare_strings.h"
#include "platform/folder_search.h"
#include "platform/path_text.h"

#include <algorithm>

namespace bench {

namespace {

// Lists the folders and files of a source tree in one order that ignores case. The public
// functions all go through SortedNames, which reads a folder, keeps one kind of entry and sorts
// the names; AllEntries joins two levels of it and sorts again.
bool SortsBefore(const std::u16string& left, const std::u16string& right) {
    return CompareStringsNoCase(left, right) < 0;
}

std::vector<std::u16string> SortedNames(std::u16string_view folder, platform::EntryKind kind) {
    std::vector<platform::FolderEntry> found;
    platform::ListFolder(folder, found);
    std::vector<std::u16string> names;
    for (const platform::FolderEntry& entry : found) {
        // The "." and ".." entries are left out, or the folder itself and its parent would count
        // as subfolders.
        if (entry.kind == kind && !platform::IsDotEntry(entry.name))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), SortsBefore);
    return names;
}

} // namespace

std::vector<std::u16string> SortedSubfolders(std::u16string_view folder) {
    return SortedNames(folder, platform::EntryKind::Folder);
}

std::vector<std::u16string> SortedFiles(std::u16string_view folder) {
    return SortedNames(folder, platform::EntryKind::File);
}

std::vector<std::u16string> AllEntries(std::u16string_view root) {
    std::vector<std::u16string> entries;
    for (const std::u16string& subfolder : SortedSubfolders(root)) {
        for (const std::u16string& file : SortedFiles(platform::JoinPath(root, subfolder)))
            entries.push_back(platform::JoinPath(subfolder, file));
    }
    // Going folder by folder does not always give the order of whole entries: "a" comes before
    // "a-b", but in "a/x" and "a-b/x" it is the separator that meets the hyphen, and a hyphen may
    // sort first. Names that differ only in case have no fixed order among themselves.
    std::sort(entries.begin(), entries.end(), SortsBefore);
    return entries;
}

} // namespace bench
