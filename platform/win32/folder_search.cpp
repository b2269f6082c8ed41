// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"

#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/win32/system_failure.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

// A symbolic link or a junction is what it is, not what it names. Other reparse points (files
// a cloud service keeps online only, deduplicated files) are files or folders like any other.
EntryKind KindOf(const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        IsReparseTagNameSurrogate(found.dwReserved0))
        return EntryKind::Other;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EntryKind::Folder;
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0 ? EntryKind::Other
                                                                 : EntryKind::File;
}

enum class FolderKind { Missing, Folder, NoFolder };

FolderKind KindOf(std::u16string_view folder) {
    const DWORD attributes = GetFileAttributesW(win32::ToWide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FolderKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FolderKind::Folder : FolderKind::NoFolder;
}

// A drive's root has no "." and "..", so an empty root finds nothing at all: only a folder that
// is there makes that an empty listing. A file searched as a folder gives one code whatever the
// system's version says (Windows and Wine differ), as ENOTDIR does on other systems.
bool FailToList(std::u16string_view folder) {
    const DWORD error = GetLastError();
    switch (KindOf(folder)) {
    case FolderKind::Folder:
        return error == ERROR_FILE_NOT_FOUND || win32::FailWith(error);
    case FolderKind::NoFolder:
        return win32::FailWith(ERROR_DIRECTORY);
    case FolderKind::Missing:
        break;
    }
    return win32::FailWith(error);
}

// Lists the folder, keeping the entries that match the pattern (all of them when there is
// none). The system is asked for every name and the program's own matcher chooses, since the
// system's matcher also tries each file's short name: "*.jpg" would find "photo.jpeg" through
// "PHOTO~1.JPG". On a failure the entries appended so far are taken back.
bool ReadFolder(std::u16string_view folder, const std::u16string_view* pattern,
                std::vector<FolderEntry>& entries) {
    if (folder.size() > kMaxPath - 1)
        return win32::FailWith(ERROR_FILENAME_EXCED_RANGE);
    // An empty text would search the current folder, which no caller means.
    if (folder.empty())
        return win32::FailWith(ERROR_PATH_NOT_FOUND);
    const std::wstring search = win32::ToWide(JoinPath(folder, u"*"));
    WIN32_FIND_DATAW found;
    const HANDLE listing =
        FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE)
        return FailToList(folder);
    const std::size_t sizeBefore = entries.size();
    do {
        std::u16string name = win32::FromWide(found.cFileName);
        if (pattern != nullptr && !MatchesPattern(name, *pattern))
            continue;
        entries.push_back({std::move(name), KindOf(found)});
    } while (FindNextFileW(listing, &found));
    const DWORD readError = GetLastError();
    FindClose(listing);
    if (readError != ERROR_NO_MORE_FILES) {
        entries.resize(sizeBefore);
        return win32::FailWith(readError);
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
    if (JoinPath(folder, pattern).size() > kMaxPath - 1)
        return win32::FailWith(ERROR_FILENAME_EXCED_RANGE);
    return ReadFolder(folder, &pattern, entries);
}

} // namespace platform
