#include "engine/file_range.h"

#include "engine/ascii_case.h"
#include "engine/compare_strings.h"
#include "engine/mask_patterns.h"
#include "platform/folder_search.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"

#include <algorithm>

namespace {

// What the full path of the first or last file says about the run.
struct RunFile {
    std::u16string_view fileName;
    std::u16string folderName;
    std::u16string sourceRoot;
};

// False when the path has no folder part, or its folder has no parent to be the source root
// (a file directly in the root folder).
bool DescribeRunFile(std::u16string_view path, RunFile& file) {
    file.fileName = platform::FinalComponent(path);
    if (file.fileName.size() == path.size())
        return false;
    const std::u16string folder = platform::StripFinalComponent(path);
    const std::u16string_view folderName = platform::FinalComponent(folder);
    if (folderName.size() == folder.size())
        return false;
    file.folderName = folderName;
    file.sourceRoot = platform::StripFinalComponent(folder);
    return true;
}

std::u16string MakeEntry(std::u16string_view folderName, std::u16string_view fileName) {
    std::u16string entry;
    entry.reserve(folderName.size() + 1 + fileName.size());
    entry.append(folderName);
    entry.push_back(platform::kNativeSeparator);
    entry.append(fileName);
    return entry;
}

bool FitsPathLimit(std::size_t length) {
    return length <= platform::kMaxPath - 1;
}

bool SortsBefore(const std::u16string& left, const std::u16string& right) {
    return CompareStringsNoCase(left, right) < 0;
}

// The source root's subfolders in list order, without those that come before the first
// file's folder by exact order.
std::vector<std::u16string> ListSubfolders(std::u16string_view sourceRoot,
                                           std::u16string_view firstFolderName) {
    std::vector<std::u16string> names;
    std::vector<platform::FolderEntry> found;
    if (!FitsPathLimit(platform::JoinPath(sourceRoot, u"*").size()) ||
        !platform::ListFolder(sourceRoot, found))
        return names;
    for (platform::FolderEntry& entry : found) {
        if (entry.isDirectory && !platform::IsDotEntry(entry.name))
            names.push_back(std::move(entry.name));
    }
    std::sort(names.begin(), names.end(), SortsBefore);
    std::erase_if(names, [firstFolderName](const std::u16string& name) {
        return std::u16string_view(name) < firstFolderName;
    });
    return names;
}

// Every file of the subfolders once for each pattern it matches, as one search per pattern
// would find it; each subfolder is read only once.
std::vector<std::u16string> CollectCandidates(std::u16string_view sourceRoot,
                                              const std::vector<std::u16string>& subfolders,
                                              const std::vector<std::u16string_view>& patterns) {
    std::vector<std::u16string> candidates;
    std::vector<platform::FolderEntry> found;
    for (const std::u16string& subfolder : subfolders) {
        const std::u16string folder = platform::JoinPath(sourceRoot, subfolder);
        found.clear();
        if (!platform::ListFolder(folder, found))
            continue;
        for (const std::u16string_view pattern : patterns) {
            if (!FitsPathLimit(folder.size() + 1 + pattern.size()))
                continue;
            for (const platform::FolderEntry& entry : found) {
                if (!entry.isDirectory && platform::MatchesPattern(entry.name, pattern))
                    candidates.push_back(MakeEntry(subfolder, entry.name));
            }
        }
    }
    return candidates;
}

// Keeps, in order, the candidates from the first entry on, up to the last entry when one is
// given and found.
void SelectRun(std::vector<std::u16string>& candidates, std::u16string_view firstEntryUpper,
               const std::u16string* lastEntry) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (CompareStringsUpperCase(candidates[i], firstEntryUpper) < 0)
            continue;
        if (kept != i)
            candidates[kept] = std::move(candidates[i]);
        ++kept;
        if (lastEntry != nullptr && CompareStringsNoCase(candidates[kept - 1], *lastEntry) == 0)
            break;
    }
    candidates.resize(kept);
}

} // namespace

FileRange BuildFileRange(std::u16string_view firstFile, std::u16string_view lastFile,
                         std::u16string_view fileMask) {
    FileRange range;
    RunFile first;
    if (!DescribeRunFile(firstFile, first))
        return range;
    const bool hasLast = !lastFile.empty();
    RunFile last;
    if (hasLast && (!DescribeRunFile(lastFile, last) ||
                    CompareStringsNoCase(first.sourceRoot, last.sourceRoot) != 0))
        return range;

    std::u16string firstEntryUpper = MakeEntry(first.folderName, first.fileName);
    for (char16_t& unit : firstEntryUpper)
        unit = platform::ToUpperAscii(unit);
    const std::u16string lastEntry = hasLast ? MakeEntry(last.folderName, last.fileName) : u"";

    const std::vector<std::u16string> subfolders =
        ListSubfolders(first.sourceRoot, first.folderName);
    std::vector<std::u16string> candidates =
        CollectCandidates(first.sourceRoot, subfolders, SplitFileMask(fileMask));
    std::sort(candidates.begin(), candidates.end(), SortsBefore);
    SelectRun(candidates, firstEntryUpper, hasLast ? &lastEntry : nullptr);

    range.bRangeFormed = true;
    range.strSourceRoot = std::move(first.sourceRoot);
    range.arrEntries = std::move(candidates);
    if (!range.arrEntries.empty())
        range.strLastListed = range.arrEntries.back();
    return range;
}
