// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range.h"

#include "engine/concurrent_loop.h"
#include "engine/mask_patterns.h"
#include "platform/ascii_case.h"
#include "platform/compare_strings.h"
#include "platform/folder_search.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace {

// Reading folders waits mostly on the file system, which serves several readers at once; more
// threads than this gain little on a large tree.
constexpr unsigned kMaxListingThreads = 8;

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

// The last file, when there is one, must name a file under the first file's source root.
bool DescribeLastFile(std::u16string_view lastFile, std::u16string_view sourceRoot, RunFile& last) {
    return DescribeRunFile(lastFile, last) &&
           CompareStringsNoCase(sourceRoot, last.sourceRoot) == 0;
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

bool SortsBeforeNoCase(const std::u16string& left, const std::u16string& right) {
    return CompareStringsNoCase(left, right) < 0;
}

// The list order: case-insensitive, and between texts that differ only in case the exact
// order, so that the list never depends on the order in which the system lists a folder.
bool SortsBefore(const std::u16string& left, const std::u16string& right) {
    const int folded = CompareStringsNoCase(left, right);
    return folded != 0 ? folded < 0 : left < right;
}

struct Subfolder {
    std::u16string name;
    // The folded name and a separator: how each of its entries begins once folded. As no name
    // holds a separator, one key never begins another, so the entries of two subfolders with
    // different keys are in the order of their keys.
    std::u16string key;
};

// The source root's subfolders in the order of their entries, without those that come before
// the first file's folder by exact order.
std::vector<Subfolder> ListSubfolders(std::u16string_view sourceRoot,
                                      std::u16string_view firstFolderName) {
    std::vector<Subfolder> subfolders;
    std::vector<platform::FolderEntry> found;
    if (!FitsPathLimit(platform::JoinPath(sourceRoot, u"*").size()) ||
        !platform::ListFolder(sourceRoot, found))
        return subfolders;
    for (platform::FolderEntry& entry : found) {
        if (entry.kind != platform::EntryKind::Folder || platform::IsDotEntry(entry.name) ||
            std::u16string_view(entry.name) < firstFolderName)
            continue;
        std::u16string key = FoldCase(entry.name);
        key.push_back(platform::kNativeSeparator);
        subfolders.push_back({std::move(entry.name), std::move(key)});
    }
    std::sort(subfolders.begin(), subfolders.end(), [](const Subfolder& a, const Subfolder& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    return subfolders;
}

// Sorts entries that share their first `prefix` units into list order. Each entry is folded
// once, into a key of big-endian bytes, whose byte order (memcmp) is the order of its units.
void SortSharingPrefix(std::vector<std::u16string>& entries, std::size_t prefix) {
    struct Item {
        std::uint32_t keyStart;
        std::uint32_t keyLength;
        std::uint32_t index;
    };
    std::size_t keyBytes = 0;
    for (const std::u16string& entry : entries)
        keyBytes += 2 * (entry.size() - prefix);
    std::string keys(keyBytes, '\0');
    std::vector<Item> items;
    items.reserve(entries.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string_view rest = std::u16string_view(entries[i]).substr(prefix);
        items.push_back({static_cast<std::uint32_t>(at),
                         static_cast<std::uint32_t>(2 * rest.size()),
                         static_cast<std::uint32_t>(i)});
        for (const char16_t unit : rest) {
            const char16_t folded = platform::ToLowerAscii(unit);
            keys[at++] = static_cast<char>(folded >> 8);
            keys[at++] = static_cast<char>(folded & 0xFF);
        }
    }
    const std::string_view allKeys = keys;
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        const int order = allKeys.substr(a.keyStart, a.keyLength)
                              .compare(allKeys.substr(b.keyStart, b.keyLength));
        return order != 0 ? order < 0 : entries[a.index] < entries[b.index];
    });
    std::vector<std::u16string> sorted;
    sorted.reserve(entries.size());
    for (const Item& item : items)
        sorted.push_back(std::move(entries[item.index]));
    entries = std::move(sorted);
}

// One subfolder's entries of the run in list order: every file once for each pattern it
// matches, as one search per pattern would find it, without those before the first entry.
std::vector<std::u16string> ListSubfolderEntries(std::u16string_view sourceRoot,
                                                 const Subfolder& subfolder,
                                                 const std::vector<std::u16string_view>& patterns,
                                                 std::u16string_view firstEntryUpper) {
    std::vector<std::u16string> entries;
    const std::u16string folder = platform::JoinPath(sourceRoot, subfolder.name);
    std::vector<platform::FolderEntry> found;
    if (!platform::ListFolder(folder, found))
        return entries;
    for (const std::u16string_view pattern : patterns) {
        if (!FitsPathLimit(folder.size() + 1 + pattern.size()))
            continue;
        for (const platform::FolderEntry& file : found) {
            if (file.kind != platform::EntryKind::File ||
                !platform::MatchesPattern(file.name, pattern))
                continue;
            std::u16string entry = MakeEntry(subfolder.name, file.name);
            if (CompareStringsUpperCase(entry, firstEntryUpper) >= 0)
                entries.push_back(std::move(entry));
        }
    }
    SortSharingPrefix(entries, subfolder.name.size() + 1);
    return entries;
}

// The subfolders' entries, each subfolder's already in list order, joined into one list.
// Subfolders whose names differ only in case have their entries interleaved.
std::vector<std::u16string> JoinInListOrder(const std::vector<Subfolder>& subfolders,
                                            std::vector<std::vector<std::u16string>>& lists) {
    std::size_t total = 0;
    for (const std::vector<std::u16string>& list : lists)
        total += list.size();
    std::vector<std::u16string> entries;
    entries.reserve(total);
    for (std::size_t i = 0; i < subfolders.size();) {
        const std::size_t start = entries.size();
        std::size_t next = i;
        for (; next < subfolders.size() && subfolders[next].key == subfolders[i].key; ++next)
            std::move(lists[next].begin(), lists[next].end(), std::back_inserter(entries));
        if (next - i > 1)
            std::sort(entries.begin() + static_cast<std::ptrdiff_t>(start), entries.end(),
                      SortsBefore);
        i = next;
    }
    return entries;
}

unsigned ListingThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxListingThreads);
}

// Where the run of the first file starts: its entry in upper case.
std::u16string StartEntryOf(const RunFile& first) {
    std::u16string startUpper = MakeEntry(first.folderName, first.fileName);
    for (char16_t& unit : startUpper)
        unit = platform::ToUpperAscii(unit);
    return startUpper;
}

// The entries of the subfolders in list order, without those before the start (none when the
// start is empty).
std::vector<std::u16string> ListEntries(std::u16string_view sourceRoot,
                                        const std::vector<Subfolder>& subfolders,
                                        std::u16string_view fileMask,
                                        std::u16string_view startUpper) {
    const std::vector<std::u16string_view> patterns = SplitFileMask(fileMask);
    // Each subfolder is read on its own, on several threads at once, into a list of its own.
    std::vector<std::vector<std::u16string>> lists(subfolders.size());
    ForEachIndexConcurrently(subfolders.size(), ListingThreads(), [&](std::size_t i) {
        lists[i] = ListSubfolderEntries(sourceRoot, subfolders[i], patterns, startUpper);
    });
    return JoinInListOrder(subfolders, lists);
}

// An entry's subfolder and the separator after it.
std::u16string FolderPartOf(std::u16string_view entry) {
    return std::u16string(entry.substr(0, entry.find(platform::kNativeSeparator) + 1));
}

// Where the entries that begin with the subfolder of the one at `begin`, ignoring case, end:
// they stand together in the list.
std::size_t FolderEnd(const std::vector<std::u16string>& entries, std::size_t begin) {
    const std::u16string folder = FolderPartOf(entries[begin]);
    const auto end = std::partition_point(
        entries.begin() + static_cast<std::ptrdiff_t>(begin), entries.end(),
        [&](const std::u16string& entry) {
            return CompareStringsNoCase(std::u16string_view(entry).substr(0, folder.size()),
                                        folder) == 0;
        });
    return static_cast<std::size_t>(end - entries.begin());
}

} // namespace

FileRangeListing ListFileRange(std::u16string_view firstFile, std::u16string_view fileMask) {
    FileRangeListing listing;
    listing.strFirstFile = firstFile;
    listing.strFileMask = fileMask;
    RunFile first;
    if (!DescribeRunFile(firstFile, first))
        return listing;
    const std::vector<Subfolder> subfolders = ListSubfolders(first.sourceRoot, first.folderName);
    listing.bRangeFormed = true;
    listing.arrEntries = ListEntries(first.sourceRoot, subfolders, fileMask, StartEntryOf(first));
    listing.strSourceRoot = std::move(first.sourceRoot);
    return listing;
}

FileRangeCandidates ListFileRangeCandidates(std::u16string_view firstFile,
                                            std::u16string_view fileMask) {
    FileRangeCandidates candidates;
    candidates.strFolder = platform::StripFinalComponent(firstFile);
    candidates.strFileMask = fileMask;
    RunFile first;
    if (!DescribeRunFile(firstFile, first))
        return candidates;
    const std::vector<Subfolder> subfolders = ListSubfolders(first.sourceRoot, first.folderName);
    candidates.bRangeFormed = true;
    candidates.arrEntries = ListEntries(first.sourceRoot, subfolders, fileMask, u"");
    for (const Subfolder& subfolder : subfolders)
        candidates.arrSubfolders.push_back(subfolder.name);
    candidates.strSourceRoot = std::move(first.sourceRoot);
    return candidates;
}

SharedFileRange SelectCandidateRange(const std::shared_ptr<const FileRangeCandidates>& pCandidates,
                                     std::u16string_view firstFile, std::u16string_view lastFile) {
    const FileRangeCandidates& candidates = *pCandidates;
    SharedFileRange range;
    RunFile first;
    RunFile last;
    if (!candidates.bRangeFormed || !DescribeRunFile(firstFile, first) ||
        (!lastFile.empty() && !DescribeLastFile(lastFile, candidates.strSourceRoot, last)))
        return range;
    const std::u16string startUpper = StartEntryOf(first);
    const std::vector<std::u16string>& entries = candidates.arrEntries;
    const auto inRun = [&](std::size_t i) {
        return CompareStringsUpperCase(entries[i], startUpper) >= 0;
    };
    // The run stops at its first entry from where the last entry would go in the list on, when
    // that one is the last entry ignoring case.
    std::size_t stop = entries.size();
    if (!lastFile.empty()) {
        const std::u16string lastEntry = MakeEntry(last.folderName, last.fileName);
        std::size_t at = static_cast<std::size_t>(
            std::lower_bound(entries.begin(), entries.end(), lastEntry, SortsBeforeNoCase) -
            entries.begin());
        while (at < entries.size() && !inRun(at))
            ++at;
        if (at < entries.size() && CompareStringsNoCase(entries[at], lastEntry) == 0)
            stop = at + 1;
    }
    // Reading every name would take longer than the reading of the folders took: one entry
    // tells for its whole folder, but where the folder is the first file's.
    range.rows = FileRangeRows(
        std::shared_ptr<const std::vector<std::u16string>>(pCandidates, &candidates.arrEntries));
    const std::u16string firstFolder = FolderPartOf(startUpper);
    for (std::size_t begin = 0; begin < stop;) {
        const std::size_t end = std::min(FolderEnd(entries, begin), stop);
        const bool bFirst = CompareStringsNoCase(FolderPartOf(entries[begin]), firstFolder) == 0;
        const bool bWhole = !bFirst && inRun(begin);
        for (std::size_t i = begin; (bWhole || bFirst) && i < end; ++i) {
            if (bWhole || inRun(i))
                range.rows.Add(i);
        }
        begin = end;
    }
    range.bRangeFormed = true;
    range.strSourceRoot = candidates.strSourceRoot;
    if (!range.rows.Empty())
        range.strLastListed = range.rows.Back();
    return range;
}

FileRange FindCandidateRunEnd(const FileRangeCandidates& candidates,
                              std::u16string_view firstFile) {
    FileRange end;
    RunFile first;
    if (!candidates.bRangeFormed || !DescribeRunFile(firstFile, first))
        return end;
    const std::u16string startUpper = StartEntryOf(first);
    const auto last = std::find_if(candidates.arrEntries.rbegin(), candidates.arrEntries.rend(),
                                   [&](const std::u16string& entry) {
                                       return CompareStringsUpperCase(entry, startUpper) >= 0;
                                   });
    end.bRangeFormed = true;
    end.strSourceRoot = candidates.strSourceRoot;
    if (last != candidates.arrEntries.rend())
        end.strLastListed = *last;
    return end;
}

bool StartTheSameRun(const FileRangeCandidates& candidates, std::u16string_view firstFile,
                     std::u16string_view otherFirstFile) {
    RunFile first;
    RunFile other;
    if (!DescribeRunFile(firstFile, first) || !DescribeRunFile(otherFirstFile, other))
        return false;
    std::u16string low = StartEntryOf(first);
    std::u16string high = StartEntryOf(other);
    if (CompareStringsUpperCase(low, high) > 0)
        std::swap(low, high);
    // Both starts begin with the folder's name and a separator, and so does whatever lies
    // between them: only the entries of that folder, and of those whose names differ from it
    // only in case, can. They stand together in the list.
    std::u16string folder = FoldCase(first.folderName);
    folder.push_back(platform::kNativeSeparator);
    const auto folderPart = [&](const std::u16string& entry) {
        return FoldCase(std::u16string_view(entry).substr(0, folder.size()));
    };
    const std::vector<std::u16string>& entries = candidates.arrEntries;
    const auto begin =
        std::partition_point(entries.begin(), entries.end(), [&](const std::u16string& entry) {
            return folderPart(entry) < folder;
        });
    const auto end = std::partition_point(begin, entries.end(), [&](const std::u16string& entry) {
        return folderPart(entry) == folder;
    });
    return std::none_of(begin, end, [&](const std::u16string& entry) {
        return CompareStringsUpperCase(entry, low) >= 0 && CompareStringsUpperCase(entry, high) < 0;
    });
}

FileRange SelectFileRange(FileRangeListing listing, std::u16string_view lastFile) {
    FileRange range;
    if (!listing.bRangeFormed)
        return range;
    std::vector<std::u16string>& entries = listing.arrEntries;
    if (!lastFile.empty()) {
        RunFile last;
        if (!DescribeLastFile(lastFile, listing.strSourceRoot, last))
            return range;
        // The run stops at the first entry equal to the last one ignoring case; in a list in
        // case-insensitive order that is where the last entry would go.
        const std::u16string lastEntry = MakeEntry(last.folderName, last.fileName);
        const auto stop =
            std::lower_bound(entries.begin(), entries.end(), lastEntry, SortsBeforeNoCase);
        if (stop != entries.end() && CompareStringsNoCase(*stop, lastEntry) == 0)
            entries.erase(stop + 1, entries.end());
    }
    range.bRangeFormed = true;
    range.strSourceRoot = std::move(listing.strSourceRoot);
    range.arrEntries = std::move(entries);
    if (!range.arrEntries.empty())
        range.strLastListed = range.arrEntries.back();
    return range;
}

FileRange BuildFileRange(std::u16string_view firstFile, std::u16string_view lastFile,
                         std::u16string_view fileMask) {
    // A last file that rules the range out spares reading the folders.
    RunFile first;
    RunFile last;
    if (!DescribeRunFile(firstFile, first) ||
        (!lastFile.empty() && !DescribeLastFile(lastFile, first.sourceRoot, last)))
        return {};
    return SelectFileRange(ListFileRange(firstFile, fileMask), lastFile);
}
