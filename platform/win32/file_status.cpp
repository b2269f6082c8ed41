// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The name the path stands for. A trailing separator would make the system look for a folder
// only, while "out\2013\" names whatever stands at "out\2013"; a drive's root keeps its own.
std::u16string_view NamedPath(std::u16string_view path) {
    // "out\2013\\" loses both separators, while "C:\" stops at the colon before its last one and a
    // lone "\" at the size check.
    while (path.size() > 1 && IsPathSeparator(path.back()) && path[path.size() - 2] != u':')
        path.remove_suffix(1);
    return path;
}

} // namespace

// A query that fails for another reason, such as denied access, also reads as absent, so false
// does not prove the name is free.
bool PathExists(std::u16string_view path) {
    return GetFileAttributesW(win32::ToWide(NamedPath(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A junction or link to a folder carries the directory attribute itself, so it counts here;
// IsRealFolder refuses it.
bool IsFolder(std::u16string_view path) {
    const DWORD attributes = GetFileAttributesW(win32::ToWide(NamedPath(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRealFolder(std::u16string_view path) {
    const win32::UniqueHandle folder(win32::OpenForInfo(NamedPath(path)));
    win32::FileInfo info;
    // Kind and attributes come from one handle, so both describe the same object even if the name
    // is replaced meanwhile.
    return folder.Valid() && win32::ReparseKindOf(folder.Get()) != win32::ReparseKind::Link &&
           win32::ReadFileInfo(folder.Get(), info) &&
           (info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool GetFileSize(std::u16string_view path, std::int64_t& bytes) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::ToWide(path).c_str(), GetFileExInfoStandard, &data))
        return win32::FailWithSystemError();
    // The high half is widened before the shift, which would be undefined on 32 bits: high 1 and
    // low 5 give 4294967301.
    bytes = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                      data.nFileSizeLow);
    return true;
}

bool GetFileIdentity(std::u16string_view path, FileIdentity& identity) {
    // Following links gives a link and the file it names the same identity.
    const win32::UniqueHandle file(win32::OpenForInfoThroughLinks(NamedPath(path)));
    win32::FileInfo info;
    if (!file.Valid())
        return win32::FailWithSystemError();
    if (!win32::ReadFileInfo(file.Get(), info))
        return false;
    identity = info.identity;
    return true;
}

} // namespace platform
