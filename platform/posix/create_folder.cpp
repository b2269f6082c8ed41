#include "platform/create_folder.h"

#include "platform/last_error.h"
#include "platform/path_limit.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

int Fail(int code) {
    SetLastErrorCode(code);
    return code;
}

bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

int CreateFolderTree(std::u16string_view path) {
    if (!IsFullyQualified(path))
        return Fail(EINVAL);
    if (path.size() > kMaxPath - 1)
        return Fail(ENAMETOOLONG);
    const std::string native = ToUtf8(path);
    // Each level from the top; one that exists as a folder is passed, anything else standing
    // there makes the next level fail with ENOTDIR.
    std::size_t end = 0;
    while (end < native.size()) {
        while (end < native.size() && native[end] == '/')
            ++end;
        while (end < native.size() && native[end] != '/')
            ++end;
        const std::string level = native.substr(0, end);
        if (level == "/" || mkdir(level.c_str(), 0777) == 0)
            continue;
        if (errno != EEXIST)
            return Fail(errno);
        if (end >= native.size() && !IsFolder(level))
            return Fail(EEXIST);
    }
    return 0;
}

} // namespace platform
