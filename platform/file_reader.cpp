#include "platform/file_reader.h"

namespace platform {

std::int64_t FileReader::readAt(std::int64_t offset, void* buffer, std::size_t size) const {
    if (!isOpen() || offset < 0)
        return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const std::int64_t count =
            readOnceAt(offset + static_cast<std::int64_t>(done), bytes + done, size - done);
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

} // namespace platform
