// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/copy_data.h"

#include "platform/last_error.h"

#include <algorithm>
#include <memory>
#include <new>

namespace platform::win32 {

namespace {

constexpr DWORD kChunkBytes = DWORD{1} << 20;

bool WriteAll(HANDLE to, const char* bytes, DWORD count) {
    while (count > 0) {
        DWORD written = 0;
        if (!WriteFile(to, bytes, count, &written, nullptr))
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}

} // namespace

// By blocks of our own rather than CopyFileExW: its progress routine comes when the system
// chooses (and never under Wine), while the job needs a call after each block to report and to
// cancel at once, as it does on every system.
bool CopyData(HANDLE from, HANDLE to, std::int64_t size, ProgressCallback progress, void* context) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunkBytes]);
    if (!buffer)
        return FailWith(ERROR_NOT_ENOUGH_MEMORY);
    std::int64_t done = 0;
    while (done < size) {
        const auto bytes = static_cast<DWORD>(std::min<std::int64_t>(kChunkBytes, size - done));
        DWORD got = 0;
        if (!ReadFile(from, buffer.get(), bytes, &got, nullptr) ||
            (got > 0 && !WriteAll(to, buffer.get(), got)))
            return FailWithSystemError();
        if (got == 0)
            return FailWithProgramError(kErrorSourceChanged); // cut short while being read
        done += got;
        if (progress != nullptr && progress(size, done, context) == ProgressAction::Cancel)
            return FailWithProgramError(kErrorCancelled);
    }
    if (size == 0 && progress != nullptr && progress(0, 0, context) == ProgressAction::Cancel)
        return FailWithProgramError(kErrorCancelled);
    return true;
}

bool IsSourceUnchanged(HANDLE file, const FileInfo& beforeCopying) {
    FileInfo now;
    if (!ReadFileInfo(file, now))
        return false;
    const bool sameLinks = now.links == beforeCopying.links;
    if (now.size != beforeCopying.size ||
        now.lastWrite.QuadPart != beforeCopying.lastWrite.QuadPart ||
        (sameLinks && now.change.QuadPart != beforeCopying.change.QuadPart))
        return FailWithProgramError(kErrorSourceChanged);
    return true;
}

} // namespace platform::win32
