// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A regular file opened for reading at chosen offsets, closed when the object goes; for
// readers that take a few bytes here and there from files that may be very large.
class FileReader {
public:
    // Opens the file at the path, following links; IsOpen() tells whether that worked.
    explicit FileReader(std::u16string_view path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False when the path names no regular file or it cannot be opened.
    bool IsOpen() const { return m_handle != kNoHandle; }
    // The file's size when it was opened.
    std::int64_t Size() const { return m_size; }

    // Reads up to the buffer's size at the offset, resuming after interruptions; the count
    // read, which is less only at the end of the file, or -1 when the read fails.
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t size) const;

    // Appends the count of bytes at the offset to the bytes given; false, with them as they
    // were, when not all can be read.
    bool AppendAt(std::int64_t offset, std::size_t size, std::string& bytes) const;

private:
    // One read of the system's at the offset: the count read, 0 at the end, -1 on failure.
    std::int64_t ReadOnceAt(std::int64_t offset, void* buffer, std::size_t size) const;

    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t m_handle = kNoHandle;
    std::int64_t m_size = 0;
};

} // namespace platform
