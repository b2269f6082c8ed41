// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/identical_file.h"

#include "platform/block_compare.h"
#include "platform/last_error.h"
#include "platform/win32/copy_data.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/source_deletion.h"
#include "platform/win32/source_file.h"
#include "platform/win32/unique_handle.h"

#include <algorithm>
#include <windows.h>

namespace platform {

namespace {

// Tells whether a target is the very file the source is, an identical copy or something different,
// and can delete a source that the target makes redundant. MatchExistingTarget opens both, then
// compares identities, sizes and bytes, reading through ReadFullyAt, and checks that neither file
// changed meanwhile. The deletion looks at both paths afresh, since the handles used for comparing
// are closed by then.
std::int64_t ReadFullyAt(std::intptr_t file, std::int64_t offset, void* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // The position is split over two 32-bit halves: 5368709120 (5 GiB) gives OffsetHigh 1 and
        // Offset 0x40000000.
        const auto position = static_cast<std::uint64_t>(offset) + done;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD count = 0;
        // A read starting at the end of the file fails with ERROR_HANDLE_EOF, which counts as a
        // short result rather than an error; -1 is kept for real failures.
        if (!ReadFile(reinterpret_cast<HANDLE>(file), static_cast<char*>(buffer) + done,
                      static_cast<DWORD>(std::min<std::size_t>(size - done, MAXDWORD)), &count,
                      &at))
            return GetLastError() == ERROR_HANDLE_EOF ? static_cast<std::int64_t>(done) : -1;
        if (count == 0)
            break;
        done += count;
    }
    return static_cast<std::int64_t>(done);
}

// Compares only the volume and file index, so a path that is gone or now names another file gives
// false.
bool StillStandsAt(std::u16string_view path, const win32::FileInfo& compared) {
    const win32::UniqueHandle file(win32::OpenForInfo(path));
    win32::FileInfo now;
    return file.Valid() && win32::ReadFileInfo(file.Get(), now) &&
           now.identity == compared.identity;
}

bool DeleteIdenticalSource(std::u16string_view source, const win32::FileInfo& sourceInfo,
                           std::u16string_view target, const win32::FileInfo& targetInfo) {
    if (!win32::CheckSourceCanBeDeleted(source, sourceInfo))
        return false;
    // The copy that makes the source redundant must still be where it was compared.
    if (!StillStandsAt(target, targetInfo))
        return win32::FailWith(ERROR_FILE_NOT_FOUND);
    return win32::DeleteRedundantSource(source, sourceInfo);
}

} // namespace

bool MatchExistingTarget(std::u16string_view source, std::u16string_view target,
                         IdenticalSource after, TargetMatch& match) {
    match = TargetMatch::Different;
    win32::UniqueHandle sourceFile;
    win32::FileInfo sourceInfo;
    if (!win32::OpenSourceFile(source, sourceFile, sourceInfo))
        return false;
    // The target is read as a source is: a link or anything but a file is no copy of one.
    win32::UniqueHandle targetFile;
    win32::FileInfo targetInfo;
    // A target that cannot be opened counts as Different, not as a failure.
    if (!win32::OpenSourceFile(target, targetFile, targetInfo))
        return true;
    // Two hard links, or one path given twice, end here, before any deletion could take the file
    // itself for a redundant copy.
    if (sourceInfo.identity == targetInfo.identity) {
        match = TargetMatch::SameFile;
        return true;
    }
    const auto handleOf = [](const win32::UniqueHandle& file) {
        return reinterpret_cast<std::intptr_t>(file.Get());
    };
    // The cheap size test comes first and spares reading files that cannot match. The change
    // checks follow the reading, so that they cover all of it.
    if (sourceInfo.size != targetInfo.size ||
        !HaveSameBytes(ReadFullyAt, handleOf(sourceFile), handleOf(targetFile), sourceInfo.size) ||
        !win32::IsSourceUnchanged(sourceFile.Get(), sourceInfo) ||
        !win32::IsSourceUnchanged(targetFile.Get(), targetInfo))
        return true;
    if (after == IdenticalSource::Delete) {
        // An open handle would keep the source in place after its deletion, since a file goes only
        // when its last handle closes.
        sourceFile.Reset();
        targetFile.Reset();
        if (!DeleteIdenticalSource(source, sourceInfo, target, targetInfo))
            return false;
    }
    // Set only once a requested deletion has succeeded; a refused one returns false with match
    // still Different.
    match = TargetMatch::Identical;
    return true;
}

} // namespace platform
