// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/source_times.h"

#include "engine/concurrent_loop.h"
#include "platform/file_time_reader.h"
#include "platform/last_error.h"
#include "platform/path_text.h"

#include <algorithm>
#include <thread>

namespace {

// Entries come folder by folder, so a block of them costs a folder opening or two. Reading a
// time waits on the file system, which serves several readers at once.
constexpr std::size_t kEntriesPerBlock = 256;
constexpr unsigned kMaxReadingThreads = 8;

} // namespace

std::vector<SourceTime> ReadSourceTimes(std::u16string_view sourceRoot,
                                        const std::vector<std::u16string>& entries) {
    std::vector<SourceTime> times(entries.size());
    const std::size_t blocks = (entries.size() + kEntriesPerBlock - 1) / kEntriesPerBlock;
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReadingThreads);
    ForEachIndexConcurrently(blocks, threads, [&](std::size_t block) {
        platform::FileTimeReader reader;
        std::u16string path;
        const std::size_t end = std::min(entries.size(), (block + 1) * kEntriesPerBlock);
        for (std::size_t i = block * kEntriesPerBlock; i < end; ++i) {
            platform::JoinPathInto(sourceRoot, entries[i], path);
            if (!reader.ReadModificationTime(path, times[i].secondsSinceEpoch))
                times[i].errorCode = platform::GetLastErrorCode();
        }
    });
    return times;
}
