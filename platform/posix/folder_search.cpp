// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"

#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

// The kind comes with the name on most file systems; only those that give none cost a look,
// which does not follow a link either.
EntryKind KindOf(DIR* folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat status;
    if (fstatat(dirfd(folder), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Other; // gone meanwhile
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

// Lists the folder, keeping the entries that match the pattern (all of them when there is
// none). On a failure the entries appended so far are taken back.
bool ReadFolder(std::u16string_view folder, const std::u16string_view* pattern,
                std::vector<FolderEntry>& entries) {
    if (folder.size() > kMaxPath - 1) {
        SetLastErrorCode(ENAMETOOLONG);
        return false;
    }
    DIR* listing = opendir(ToUtf8(folder).c_str());
    if (listing == nullptr) {
        SetLastErrorCode(errno);
        return false;
    }
    const std::size_t sizeBefore = entries.size();
    // Each name is converted once, straight into an entry at the end; one that does not match
    // leaves that entry to the next name.
    bool bLastUnused = false;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(listing);
        if (entry == nullptr)
            break;
        FolderEntry& found = bLastUnused ? entries.back() : entries.emplace_back();
        found.name.clear();
        AppendFromUtf8(entry->d_name, found.name);
        bLastUnused = pattern != nullptr && !MatchesPattern(found.name, *pattern);
        if (!bLastUnused)
            found.kind = KindOf(listing, *entry);
    }
    if (bLastUnused)
        entries.pop_back();
    const int readError = errno;
    closedir(listing);
    if (readError != 0) {
        entries.resize(sizeBefore);
        SetLastErrorCode(readError);
        return false;
    }
    return true;
}

} // namespace

bool ListFolder(std::u16string_view folder, std::vector<FolderEntry>& entries) {
    return ReadFolder(folder, nullptr, entries);
}

bool SearchFolder(std::u16string_view folder, std::u16string_view pattern,
                  std::vector<FolderEntry>& entries) {
    // The folder and the pattern together must fit a path, as a search by full pattern would.
    if (JoinPath(folder, pattern).size() > kMaxPath - 1) {
        SetLastErrorCode(ENAMETOOLONG);
        return false;
    }
    return ReadFolder(folder, &pattern, entries);
}

} // namespace platform
