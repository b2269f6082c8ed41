// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The last-modification time of one entry's file, or the last error code that kept it from
// being read (0 when it was read).
struct SourceTime {
    std::int64_t secondsSinceEpoch = 0;
    int errorCode = 0;
};

// The times of the entries' files under the source root, in the order of the entries, as the
// job reads each one (only a regular file has one). Read on several threads at once, each
// entry's file relative to its folder.
std::vector<SourceTime> ReadSourceTimes(std::u16string_view sourceRoot,
                                        const std::vector<std::u16string>& entries);
