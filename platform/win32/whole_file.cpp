// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/rename_no_replace.h"
#include "platform/win32/stale_temporaries.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// The attributes a saved file keeps from the one it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// The path as the system gives it back without the prefix of its long form.
std::u16string WithoutLongPrefix(std::u16string path) {
    if (path.starts_with(u"\\\\?\\UNC\\"))
        return u"\\" + path.substr(7);
    if (path.starts_with(u"\\\\?\\"))
        return path.substr(4);
    return path;
}

// The file that a link at the path ends in (the path itself when it is none), so that a save
// replaces that file and keeps the link.
bool FollowLinks(std::u16string_view path, std::u16string& file) {
    const DWORD attributes = GetFileAttributesW(win32::ToWide(path).c_str());
    file = path;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return true;
    const win32::UniqueHandle named(
        CreateFileW(win32::ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!named.Valid())
        return win32::FailWithSystemError();
    wchar_t final[MAX_PATH + 8] = {};
    const DWORD length = GetFinalPathNameByHandleW(named.Get(), final, MAX_PATH + 8,
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0)
        return win32::FailWithSystemError();
    if (length >= MAX_PATH + 8)
        return win32::FailWith(ERROR_FILENAME_EXCED_RANGE);
    file = WithoutLongPrefix(std::u16string(reinterpret_cast<const char16_t*>(final), length));
    return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

WholeFileRead ReadWholeFile(std::u16string_view path, std::string& bytes) {
    const win32::UniqueHandle file(
        CreateFileW(win32::ToWide(path).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid()) {
        const DWORD code = GetLastError();
        win32::FailWith(code);
        return IsMissing(code) ? WholeFileRead::Missing : WholeFileRead::Failed;
    }
    std::string content;
    char block[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), block, sizeof block, &got, nullptr)) {
            win32::FailWithSystemError();
            return WholeFileRead::Failed;
        }
        if (got == 0)
            break;
        content.append(block, got);
    }
    bytes = std::move(content);
    return WholeFileRead::Read;
}

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
    std::u16string file;
    if (!FollowLinks(path, file))
        return false;
    const std::wstring wideFile = win32::ToWide(file);
    // A read-only file is the user's wish that it stays as it is; a folder is no file to save.
    const DWORD old = GetFileAttributesW(wideFile.c_str());
    if (old != INVALID_FILE_ATTRIBUTES &&
        (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return win32::FailWith(ERROR_ACCESS_DENIED);

    // The temporaries are named after the file, so that only those of its own saves go.
    const std::u16string folder = StripFinalComponent(file);
    const std::string name = ToUtf8(FinalComponent(file));
    win32::RemoveStaleTemporariesIn(folder, name);
    win32::UniqueHandle temporary;
    std::u16string temporaryPath;
    if (!win32::CreateHeldTemporary(folder, name, temporary, temporaryPath))
        return false;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = old != INVALID_FILE_ATTRIBUTES && (old & kKeptAttributes) != 0
                               ? old & kKeptAttributes
                               : FILE_ATTRIBUTE_NORMAL;
    if (!WriteAll(temporary.Get(), bytes) ||
        !SetFileInformationByHandle(temporary.Get(), FileBasicInfo, &basic, sizeof basic) ||
        !FlushFileBuffers(temporary.Get()) ||
        !win32::RenameFile(temporaryPath, file, ExistingTarget::Replace)) {
        const DWORD code = GetLastError();
        win32::DeleteOpenFile(temporary.Get());
        return win32::FailWith(code);
    }
    return true;
}

} // namespace platform
