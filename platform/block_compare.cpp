// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/block_compare.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace platform {

namespace {

// Large enough for few calls per photo, small enough that the first block of two different
// photos (their headers) ends the comparison after little reading.
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

} // namespace

bool HaveSameBytes(ReadAtFunction read, std::intptr_t one, std::intptr_t other, std::int64_t size) {
    const std::unique_ptr<char[]> buffers(new (std::nothrow) char[2 * kBlockSize]);
    if (!buffers)
        return false;
    char* const first = buffers.get();
    char* const second = first + kBlockSize;
    for (std::int64_t offset = 0; offset < size;) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(size - offset, kBlockSize));
        if (read(one, offset, first, wanted) != static_cast<std::int64_t>(wanted) ||
            read(other, offset, second, wanted) != static_cast<std::int64_t>(wanted) ||
            std::memcmp(first, second, wanted) != 0)
            return false;
        offset += static_cast<std::int64_t>(wanted);
    }
    return true;
}

} // namespace platform
