// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What stands under an entry's name, the name itself looked at (a link is not what it names):
// a regular file, a folder, or anything else (a link to a file or a folder, a dangling link, a
// pipe, a socket, a device; on Windows a symbolic link or a junction). Only regular files
// reached through real folders are ever part of a run.
enum class EntryKind { File, Folder, Other };

struct FolderEntry {
    std::u16string name; // bare name, no folder
    EntryKind kind = EntryKind::File;
};

// True for the entries "." and "..".
bool IsDotEntry(std::u16string_view name);

// Wildcard match ignoring ASCII case: '*' any run of characters, '?' one character.
// "*.*" matches every name, names without a dot included.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);

// Appends every entry of the folder, "." and ".." included, in the order the system lists
// them. Returns false (and appends nothing, the last error set) when the folder cannot be read
// or its path is longer than kMaxPath - 1.
bool ListFolder(std::u16string_view folder, std::vector<FolderEntry>& entries);

// ListFolder, keeping only the entries that match the pattern. A search whose folder and
// pattern joined would not fit a path finds nothing.
bool SearchFolder(std::u16string_view folder, std::u16string_view pattern,
                  std::vector<FolderEntry>& entries);

} // namespace platform
