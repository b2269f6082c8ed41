// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads the last-modification times of a job's sources, one path after another. Only a regular
// file has one here: what stands at the path is looked at itself, so a folder fails with the
// code the copy gives it and anything else (a link, a pipe, a socket, a device) with
// kErrorNotARegularFile. Paths of one folder in a row are read relative to that folder, which
// is opened once for them.
class FileTimeReader {
public:
    FileTimeReader() = default;
    ~FileTimeReader();
    FileTimeReader(const FileTimeReader&) = delete;
    FileTimeReader& operator=(const FileTimeReader&) = delete;

    // In seconds since 1970 UTC; false with the last error set when it cannot be read.
    bool ReadModificationTime(std::u16string_view path, std::int64_t& secondsSinceEpoch);

private:
    // The folder part of the last path read, its separator included, and the folder opened: a
    // descriptor here; Windows reads each file by its full path and keeps neither.
    std::u16string m_folder;
    std::intptr_t m_folderHandle = -1;
};

} // namespace platform
