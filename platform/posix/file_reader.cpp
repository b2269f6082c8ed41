// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_reader.h"

#include "platform/text_convert.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Holds a read-only descriptor on a regular file and reads from it at given offsets. The
// constructor stores the descriptor and size only once fstat has confirmed the type; on a failure
// it leaves both members as they were. Reads go through pread, so they share no file position.
FileReader::FileReader(std::u16string_view path) {
    const std::string native = ToUtf8(path);
    // O_NONBLOCK keeps a FIFO at the path from holding the open until a writer comes.
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    m_handle = fd;
    m_size = status.st_size;
}

FileReader::~FileReader() {
    if (IsOpen())
        close(static_cast<int>(m_handle));
}

std::int64_t FileReader::ReadOnceAt(std::int64_t offset, void* buffer, std::size_t size) const {
    ssize_t count = 0;
    do
        count = pread(static_cast<int>(m_handle), buffer, size, static_cast<off_t>(offset));
    while (count < 0 && errno == EINTR);
    // May be fewer bytes than asked for; 0 at the end of the file, -1 with errno set on a failure.
    return count;
}

} // namespace platform
