// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/stale_temporaries.h"

#include "platform/path_text.h"
#include "platform/stale_temporaries.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/wide_text.h"

#include <vector>

namespace platform::win32 {

namespace {

// Keeps temporaries apart from leftovers by file sharing alone: a new one is held open for
// writing, and a sweep deletes those it can open while denying writers. The sweep first gathers
// the names that fit the stem and closes its search, then opens and removes the files one by one.
// A folder that can't be searched gives an empty list, so the sweep does nothing and reports
// nothing.
std::vector<std::u16string> TemporaryNamesIn(std::u16string_view folder, std::string_view stem) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(ToWide(JoinPath(folder, u"*")).c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                0 &&
            IsTemporaryName(ToUtf8(name), stem))
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A temporary is stale when no handle writes it any more: its writer's handle went with its
// process. Opened so that no one can write it while it is looked at, it is deleted through that
// very handle, never a file that took its name since.
void RemoveIfStale(const std::u16string& path) {
    // Without FILE_SHARE_WRITE this open fails while a handle from CreateHeldTemporary is open,
    // since that one has write access. The reparse flag opens a link itself, not its target.
    const UniqueHandle file(CreateFileW(ToWide(path).c_str(),
                                        DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FileInfo info;
    // The attributes are checked again on the open file, as another file may have taken the name
    // since the listing.
    if (!file.Valid() || !ReadFileInfo(file.Get(), info) ||
        (info.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return;
    DeleteOpenFile(file.Get());
}

} // namespace

bool CreateHeldTemporary(std::u16string_view folder, std::string_view stem, UniqueHandle& file,
                         std::u16string& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = JoinPath(folder, FromUtf8(TemporaryName(stem)));
        // CREATE_NEW refuses a name that exists, so another job's file is never opened.
        // FILE_SHARE_DELETE allows a rename by path while this handle stays open.
        file.Reset(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE,
                               FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid())
            return true;
        // Only a taken name is worth another try; any other failure ends the loop with its own
        // code.
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
            return FailWith(code);
    }
    return FailWith(ERROR_FILE_EXISTS);
}

void RemoveStaleTemporariesIn(std::u16string_view folder, std::string_view stem) {
    for (const std::u16string& name : TemporaryNamesIn(folder, stem))
        RemoveIfStale(JoinPath(folder, name));
}

} // namespace platform::win32

namespace platform {

void RemoveStaleTemporaries(std::u16string_view folder) {
    win32::RemoveStaleTemporariesIn(folder, kCopyTemporaryStem);
}

} // namespace platform
