#include "platform/create_folder.h"

#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/wide_text.h"

#include <algorithm>

namespace platform {

namespace {

int Fail(DWORD code) {
    SetLastErrorCode(static_cast<int>(code));
    return static_cast<int>(code);
}

bool IsSeparator(char16_t unit) {
    return unit == u'\\' || unit == u'/';
}

// Where the first folder below the root starts: after "C:\", or after "\\server\share\".
std::size_t RootLength(std::u16string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t end = 2;
        for (int part = 0; part < 2; ++part) {
            while (end < path.size() && !IsSeparator(path[end]))
                ++end;
            if (part == 0 && end < path.size())
                ++end;
        }
        return end;
    }
    return std::min<std::size_t>(path.size(), 3);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

int CreateFolderTree(std::u16string_view path) {
    if (!IsFullyQualified(path))
        return Fail(ERROR_BAD_PATHNAME);
    if (path.size() > kMaxPath - 1)
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    // Each level below the root; one that exists as a folder is passed, anything else standing
    // there makes the next level fail with ERROR_PATH_NOT_FOUND.
    std::size_t end = RootLength(path);
    while (end < path.size()) {
        while (end < path.size() && IsSeparator(path[end]))
            ++end;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::wstring level = win32::ToWide(path.substr(0, end));
        if (IsFolder(level) || CreateDirectoryW(level.c_str(), nullptr))
            continue;
        const DWORD code = GetLastError();
        if (code != ERROR_ALREADY_EXISTS || end >= path.size())
            return Fail(code);
    }
    return 0;
}

} // namespace platform
