// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_plan.h"

#include "engine/companion_files.h"
#include "engine/concurrent_loop.h"
#include "engine/date_taken.h"
#include "platform/file_time_reader.h"
#include "platform/path_text.h"

#include <algorithm>
#include <thread>

namespace {

// A date costs a few reads of the file's first part, which the file system serves to several
// readers at once.
constexpr std::size_t kFilesPerBlock = 16;
constexpr unsigned kMaxReadingThreads = 8;

// Fills in dateTaken for the entries listed in toRead. The plan must have its full size already
// and toRead no index twice, so that each thread writes elements of its own without a lock.
void ReadDates(std::u16string_view sourceRoot, const std::vector<std::u16string>& entries,
               const std::vector<std::size_t>& toRead, const platform::StopEvent* stopEvent,
               std::vector<PlannedDate>& plan) {
    // Rounds up, so a last part block counts: 33 files make 3 blocks, the third with one file.
    const std::size_t blocks = (toRead.size() + kFilesPerBlock - 1) / kFilesPerBlock;
    // hardware_concurrency may return 0 when the number is unknown; the clamp then leaves one
    // thread.
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReadingThreads);
    ForEachIndexConcurrently(blocks, threads, [&](std::size_t block) {
        const std::size_t end = std::min(toRead.size(), (block + 1) * kFilesPerBlock);
        for (std::size_t i = block * kFilesPerBlock; i < end; ++i) {
            // Ends this block only; a block begun later stops here at its first file.
            if (stopEvent != nullptr && stopEvent->IsSet())
                return;
            const std::size_t index = toRead[i];
            plan[index].dateTaken = ReadDateTaken(platform::JoinPath(sourceRoot, entries[index]));
        }
    });
}

} // namespace

std::vector<PlannedDate> PlanDatesTaken(std::u16string_view sourceRoot,
                                        const std::vector<std::u16string>& entries,
                                        const platform::StopEvent* stopEvent) {
    const std::vector<std::vector<std::size_t>> mainFiles = FindMainFiles(entries);
    std::vector<std::size_t> toRead;
    toRead.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mainFiles[i].empty())
            toRead.push_back(i);
    }
    std::vector<PlannedDate> plan(entries.size());
    // All reading has to be over before the loop below, which looks up the main files' dates in
    // the plan.
    ReadDates(sourceRoot, entries, toRead, stopEvent, plan);

    platform::FileTimeReader fileTimes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::size_t>& candidates = mainFiles[i];
        if (candidates.empty())
            continue;
        // With candidates 4 and 7, where only 7 has a date, 7 is chosen; where neither has one, 4
        // is.
        const auto dated = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t c) {
            return plan[c].dateTaken.has_value();
        });
        const std::size_t chosen = dated != candidates.end() ? *dated : candidates.front();
        PlannedDate& companion = plan[i];
        if (plan[chosen].dateTaken) {
            companion.dateTaken = plan[chosen].dateTaken;
        } else {
            std::int64_t modifiedAt = 0;
            // A main file that cannot be read fails at its own turn; its companion then keeps
            // its own file time.
            if (!fileTimes.ReadModificationTime(platform::JoinPath(sourceRoot, entries[chosen]),
                                                modifiedAt))
                continue;
            companion.mainFileTime = modifiedAt;
        }
        // Reached only with a date or a file time in hand, so a companion whose main file gave
        // neither keeps an empty name here.
        companion.strWithName = platform::FinalComponent(entries[chosen]);
    }
    return plan;
}
