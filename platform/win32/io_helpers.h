// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_identity.h"
#include "platform/win32/system_failure.h"

#include <cstdint>
#include <string_view>
#include <windows.h>

namespace platform::win32 {

// Sets one of the program's own codes (last_error.h) as the last error and returns false.
bool FailWithProgramError(int code);

// What the copy and move code reads of an open file.
struct FileInfo {
    FileIdentity identity;
    std::int64_t size = 0;
    LARGE_INTEGER lastAccess{};
    LARGE_INTEGER lastWrite{};
    // Moves with every change of the file's data or attributes, as the change time does.
    LARGE_INTEGER change{};
    DWORD attributes = 0;
    DWORD links = 0;
};

bool ReadFileInfo(HANDLE file, FileInfo& info);

// Opens the path with the access and flags given, letting every other program read, write,
// rename and delete it meanwhile as far as the system lets them while it is open.
HANDLE OpenShared(std::u16string_view path, DWORD access, DWORD flags);

// Opens whatever stands at the path (a folder too, and a link itself rather than what it
// names) only to read its attributes.
HANDLE OpenForInfo(std::u16string_view path);
// The same through any link, to the file it leads to.
HANDLE OpenForInfoThroughLinks(std::u16string_view path);

// What a file opened with FILE_FLAG_OPEN_REPARSE_POINT is as a reparse point: none, a link (a
// symbolic link or a junction: a name for something elsewhere) or another kind (a file a cloud
// service keeps online only, a deduplicated file), which is a file like any other.
enum class ReparseKind { None, Link, Other };
ReparseKind ReparseKindOf(HANDLE file);

// Whether what stands at the path is a file a job may copy or move: a folder fails with
// ERROR_ACCESS_DENIED, as the system's own copy refuses one, and a link with
// kErrorNotARegularFile.
bool CheckRegularFileAt(std::u16string_view path);

// Deletes the open file itself, whatever name it has by now, so that a file another program
// has put under its name since is never the one deleted. The handle needs DELETE access; a
// read-only file loses that attribute first. The file goes when its last handle closes.
bool DeleteOpenFile(HANDLE file);

} // namespace platform::win32
