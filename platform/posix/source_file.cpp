// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/source_file.h"

#include "platform/last_error.h"
#include "platform/posix/io_helpers.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <fcntl.h>
#include <string>

namespace platform::posix {

bool OpenSourceFile(std::u16string_view path, UniqueFd& fd, struct stat& status) {
    // Non-blocking, so that opening a pipe cannot hang before it is refused below; a link is
    // refused rather than followed.
    const std::string name = ToUtf8(path);
    fd.Reset(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.Valid()) {
        // ELOOP also stands for a loop of links on the way to the name.
        const int code = errno;
        struct stat standing;
        const bool bLink =
            code == ELOOP && lstat(name.c_str(), &standing) == 0 && S_ISLNK(standing.st_mode);
        return FailWith(bLink ? kErrorNotARegularFile : code);
    }
    return fstat(fd.Get(), &status) == 0 ? CheckRegularFile(status) : FailWith(errno);
}

} // namespace platform::posix
