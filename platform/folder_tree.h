// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// What the system's call to make one folder gave.
enum class FolderAttempt { Made, AlreadyThere, ParentMissing, Failed };

// Each system's calls for CreateFolderTree.
struct FolderCalls {
    // Makes the one folder; code is the system's error whenever the folder was not made.
    FolderAttempt (*make)(std::u16string_view folder, int& code);
    bool (*isFolder)(std::u16string_view path);
    // The system's code for a file standing where the folder itself must go.
    int alreadyExistsCode;
};

// Makes the folders of the fully qualified path that are missing, the last error set on
// failure: the deepest first, since most new folders are one date below a folder that exists;
// up only while the level above is missing; then down again to the deepest. A level found there
// on the way down is passed, so anything but a folder standing there makes the next level fail
// with the system's code for it.
int CreateMissingLevels(std::u16string_view path, const FolderCalls& calls);

} // namespace platform
