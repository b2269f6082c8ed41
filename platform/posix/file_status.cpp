// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/last_error.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

// The name the path stands for. A trailing separator would make the system look for a folder
// only (and follow a link there), while "out/2013/" names whatever stands at "out/2013".
std::string NamedPath(std::u16string_view path) {
    while (path.size() > 1 && path.back() == u'/')
        path.remove_suffix(1);
    return ToUtf8(path);
}

} // namespace

bool PathExists(std::u16string_view path) {
    // lstat: a dangling link still stands at that path.
    struct stat status;
    return lstat(NamedPath(path).c_str(), &status) == 0;
}

bool IsFolder(std::u16string_view path) {
    struct stat status;
    return stat(ToUtf8(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRealFolder(std::u16string_view path) {
    struct stat status;
    return lstat(NamedPath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool GetFileSize(std::u16string_view path, std::int64_t& bytes) {
    struct stat status;
    if (stat(ToUtf8(path).c_str(), &status) != 0) {
        SetLastErrorCode(errno);
        return false;
    }
    bytes = static_cast<std::int64_t>(status.st_size);
    return true;
}

bool GetFileIdentity(std::u16string_view path, FileIdentity& identity) {
    struct stat status;
    if (stat(NamedPath(path).c_str(), &status) != 0) {
        SetLastErrorCode(errno);
        return false;
    }
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.fileIndex = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

} // namespace platform
