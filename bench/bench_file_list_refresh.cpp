// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window's file list refresh over a whole tree against BuildFileRange alone on the
// same three texts, alternating in one run. The refresh includes the list view's handling of
// the new rows. Also times a new first file: the whole chain of refreshes that its box sets
// off, which writes the last file and lists the run it names.

#include "bench/bench_window.h"
#include "bench/command_line.h"
#include "bench/measure.h"
#include "engine/file_range.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"

#include <QApplication>
#include <cstdio>
#include <string>

namespace {

constexpr int kDefaultRuns = 5;
constexpr char16_t kMask[] = u"*.jpg,*.mov";

double Best(double best, double seconds, int run) {
    return run == 0 || seconds < best ? seconds : best;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::RunsFromArguments(argc, argv, kDefaultRuns);
    if (runs == 0)
        return 2;
    bench::PreferOffscreenPlatform();
    QApplication app(argc, argv);

    const std::u16string root = platform::FromUtf8(argv[1]);
    const std::u16string firstFile = bench::FirstFileOf(root);
    const std::u16string lastFile = bench::LastFileOf(root);
    if (firstFile.empty()) {
        std::fprintf(stderr, "%s has no subfolder with a file in it\n", argv[1]);
        return 1;
    }

    bench::BenchWindow window;
    window.ShowAndSettle();
    window.SetBoxText(IDC_FILE_MASK, QString::fromUtf16(kMask));
    window.SetBoxText(IDC_FIRST_FILE, QString::fromStdU16String(firstFile));
    window.SetBoxText(IDC_LAST_FILE, QString::fromStdU16String(lastFile));
    QCoreApplication::processEvents();

    double bestRange = 0;
    double bestRefresh = 0;
    double bestFirstFile = 0;
    std::size_t entries = 0;
    for (int run = 0; run < runs; ++run) {
        // The range is let go after the timing: the window lets go of its old rows on another
        // thread, and the comparison is with one BuildFileRange. Each side starts once the old
        // rows have gone, as they have by a person's next keystroke.
        bench::BenchWindow::LetOldRowsGo();
        bench::Clock::time_point start = bench::Clock::now();
        FileRange range = BuildFileRange(firstFile, lastFile, kMask);
        bestRange = Best(bestRange, bench::SecondsSince(start), run);
        entries = range.arrEntries.size();
        range = FileRange();

        bench::BenchWindow::LetOldRowsGo();
        start = bench::Clock::now();
        window.RebuildFileList();
        QCoreApplication::processEvents();
        bestRefresh = Best(bestRefresh, bench::SecondsSince(start), run);
        if (window.m_pListModel->GetItemCount() != static_cast<int>(entries)) {
            std::fprintf(stderr, "the window lists %d files, the range %zu\n",
                         window.m_pListModel->GetItemCount(), entries);
            return 1;
        }

        // A first file typed anew: the box is written, so the refresh runs by notification.
        window.SetBoxText(IDC_FIRST_FILE, QString());
        bench::BenchWindow::LetOldRowsGo();
        start = bench::Clock::now();
        window.SetBoxText(IDC_FIRST_FILE, QString::fromStdU16String(firstFile));
        QCoreApplication::processEvents();
        bestFirstFile = Best(bestFirstFile, bench::SecondsSince(start), run);
    }
    std::printf("entries %zu\nrange_seconds %.6f\nrefresh_seconds %.6f\nfirst_file_seconds "
                "%.6f\npeak_kib %ld\n",
                entries, bestRange, bestRefresh, bestFirstFile, bench::PeakResidentKiB());
    return 0;
}
