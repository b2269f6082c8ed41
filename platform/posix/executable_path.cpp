// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_path.h"

#include "platform/path_limit.h"
#include "platform/text_convert.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::u16string ExecutablePath() {
    char buffer[kMaxPath];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may mean a cut path, which is worse than none.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {};
    return FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

bool IsFolderWritable(const std::u16string& folder) {
    const std::string native = ToUtf8(folder);
    struct stat status;
    return stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           access(native.c_str(), W_OK | X_OK) == 0;
}

} // namespace platform
