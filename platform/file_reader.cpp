// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_reader.h"

namespace platform {

// Builds full reads from single ones: ReadAt repeats ReadOnceAt until the size is reached or the
// file ends, and AppendAt accepts only a full count.
std::int64_t FileReader::ReadAt(std::int64_t offset, void* buffer, std::size_t size) const {
    if (!IsOpen() || offset < 0)
        return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const std::int64_t count =
            ReadOnceAt(offset + static_cast<std::int64_t>(done), bytes + done, size - done);
        // Bytes from earlier rounds may already lie in the buffer, but their count is not
        // reported.
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

bool FileReader::AppendAt(std::int64_t offset, std::size_t size, std::string& bytes) const {
    const std::size_t before = bytes.size();
    bytes.resize(before + size);
    if (ReadAt(offset, bytes.data() + before, size) == static_cast<std::int64_t>(size))
        return true;
    // A short read ends here too, so its partial bytes are cut off.
    bytes.resize(before);
    return false;
}

} // namespace platform
