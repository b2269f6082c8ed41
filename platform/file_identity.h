// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// What tells one file from another whatever name it is reached by: device and inode here,
// volume serial number and file index on Windows. Hard links and the spellings of one name on
// a case-insensitive file system share it.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t fileIndex = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept {
        return static_cast<std::size_t>(identity.fileIndex * 0x9E3779B97F4A7C15u ^ identity.volume);
    }
};

// The identity of the file the path leads to, through any symbolic links, so that every alias
// of one file (a link, another hard link, the same folder mounted twice) shares it; false with
// the last error set when it leads nowhere.
bool GetFileIdentity(std::u16string_view path, FileIdentity& identity);

} // namespace platform
