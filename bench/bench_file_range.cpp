// SPDX-License-Identifier: GPL-3.0-or-later
// Times BuildFileRange over a whole tree: the first file of the first subfolder, no last
// file, the default mask. Prints the entry count, the best time and the peak memory.

#include "bench/command_line.h"
#include "bench/measure.h"
#include "bench/source_entries.h"
#include "engine/file_range.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRuns = 5;

// The first file of the run that starts at the very beginning of the tree; empty when the
// first subfolder holds no file.
std::u16string FirstFileOf(const std::u16string& root) {
    const std::vector<std::u16string> subfolders = bench::SortedSubfolders(root);
    if (subfolders.empty())
        return {};
    const std::u16string folder = platform::JoinPath(root, subfolders.front());
    const std::vector<std::u16string> files = bench::SortedFiles(folder);
    return files.empty() ? std::u16string() : platform::JoinPath(folder, files.front());
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::RunsFromArguments(argc, argv, kDefaultRuns);
    if (runs == 0)
        return 2;
    const std::u16string firstFile = FirstFileOf(platform::FromUtf8(argv[1]));
    if (firstFile.empty()) {
        std::fprintf(stderr, "%s has no subfolder with a file in it\n", argv[1]);
        return 1;
    }

    double best = 0;
    double bestCpu = 0;
    std::size_t entries = 0;
    for (int run = 0; run < runs; ++run) {
        const double cpuBefore = bench::ProcessCpuSeconds();
        const bench::Clock::time_point start = bench::Clock::now();
        const FileRange range = BuildFileRange(firstFile, u"", u"*.jpg,*.mov");
        const double seconds = bench::SecondsSince(start);
        const double cpuSeconds = bench::ProcessCpuSeconds() - cpuBefore;
        if (!range.bRangeFormed) {
            std::fprintf(stderr, "no range formed from %s\n", platform::ToUtf8(firstFile).c_str());
            return 1;
        }
        entries = range.arrEntries.size();
        if (run == 0 || seconds < best)
            best = seconds;
        if (run == 0 || cpuSeconds < bestCpu)
            bestCpu = cpuSeconds;
    }
    std::printf("entries %zu\nseconds %.6f\ncpu_seconds %.6f\npeak_kib %ld\n", entries, best,
                bestCpu, bench::PeakResidentKiB());
    return 0;
}
