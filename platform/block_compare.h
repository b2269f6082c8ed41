// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Reads up to the size at the offset of the open file: the count read, less only at the end,
// or -1 when the read fails.
using ReadAtFunction = std::int64_t (*)(std::intptr_t file, std::int64_t offset, void* buffer,
                                        std::size_t size);

// Whether the first size bytes of both open files are the same, read a block at a time through
// the function and stopping at the first block that differs; false too when either cannot be
// read that far.
bool HaveSameBytes(ReadAtFunction read, std::intptr_t one, std::intptr_t other, std::int64_t size);

} // namespace platform
