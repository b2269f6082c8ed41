// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_tree.h"

#include "platform/last_error.h"
#include "platform/path_text.h"

#include <vector>

namespace platform {

namespace {

// Makes a folder path by trying the deepest level first, climbing while parents are missing, then
// descending again. LevelEnds cuts the path into prefixes, and the system calls passed in do the
// work, so nothing here depends on one system. Each failure goes through Fail, which records the
// code and returns it; 0 means success.
int Fail(int code) {
    SetLastErrorCode(code);
    return code;
}

// Where each level below the root ends, from the top down.
std::vector<std::size_t> LevelEnds(std::u16string_view path) {
    std::vector<std::size_t> ends;
    std::size_t end = PathRootLength(path);
    while (end < path.size()) {
        // Runs of separators count as one and a trailing one adds no level: "/a//b/" gives ends 2
        // and 5.
        while (end < path.size() && IsPathSeparator(path[end]))
            ++end;
        if (end == path.size())
            break;
        while (end < path.size() && !IsPathSeparator(path[end]))
            ++end;
        ends.push_back(end);
    }
    return ends;
}

} // namespace

int CreateMissingLevels(std::u16string_view path, const FolderCalls& calls) {
    const std::vector<std::size_t> ends = LevelEnds(path);
    int code = 0;
    // The levels from this one down are still to be made.
    std::size_t missing = ends.size();
    while (missing > 0) {
        // With only "/a" there, "/a/b/c" lowers missing from 3 to 2, "/a/b" is made, and the loop
        // below resumes at index 2.
        const FolderAttempt attempt = calls.make(path.substr(0, ends[missing - 1]), code);
        if (attempt == FolderAttempt::ParentMissing) {
            --missing;
            continue;
        }
        if (attempt == FolderAttempt::Failed)
            return Fail(code);
        if (attempt == FolderAttempt::AlreadyThere && missing == ends.size())
            return calls.isFolder(path) ? 0 : Fail(calls.alreadyExistsCode);
        break;
    }
    for (std::size_t level = missing; level < ends.size(); ++level) {
        const std::u16string_view folder = path.substr(0, ends[level]);
        switch (calls.make(folder, code)) {
        case FolderAttempt::Made:
            break;
        case FolderAttempt::AlreadyThere:
            // Something else may have made the last level meanwhile; no deeper call would expose a
            // file there.
            if (level + 1 == ends.size() && !calls.isFolder(folder))
                return Fail(calls.alreadyExistsCode);
            break;
        case FolderAttempt::ParentMissing:
        case FolderAttempt::Failed:
            return Fail(code);
        }
    }
    return 0;
}

} // namespace platform
