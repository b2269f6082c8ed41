// SPDX-License-Identifier: GPL-3.0-or-later
// Times one cataloguing job started from the real window, shown off screen, over every file
// of SRC's subfolders into date folders under OUT: the worker's reports take the window's own
// path, one blocking hand-off to the window's thread each, and every one is shown.

#include "bench/bench_window.h"
#include "bench/command_line.h"
#include "bench/measure.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"
#include "ui/shell/message_box.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    bool valid = false;
    bool dateTaken = false;
    const bool copy = bench::CopyFromArguments(argc, argv, valid, dateTaken);
    if (!valid)
        return 2;
    if (dateTaken) {
        std::fprintf(stderr, "the window's job is timed by file time only\n");
        return 2;
    }
    bench::PreferOffscreenPlatform();
    QApplication app(argc, argv);

    const std::u16string firstFile = bench::FirstFileOf(platform::FromUtf8(argv[1]));
    if (firstFile.empty()) {
        std::fprintf(stderr, "%s has no file in its subfolders\n", argv[1]);
        return 1;
    }
    bench::BenchWindow window;
    window.ShowAndSettle();
    window.SetBoxText(IDC_FILE_MASK, QStringLiteral("*.jpg,*.mov"));
    window.SetBoxText(IDC_FIRST_FILE, QString::fromStdU16String(firstFile));
    window.SetBoxText(IDC_OUTPUT_FOLDER, QString::fromUtf8(argv[2]));
    window.SetBoxText(IDC_CATALOGUE_RULE, QStringLiteral("YYYY\\YYYY-MM-DD"));
    window.CheckButton(copy ? IDC_COPY_FILES : IDC_MOVE_FILES);
    bench::BenchWindow::Pause(1000);
    const int entries = window.m_pListModel->GetItemCount();

    // The outcome of a clean run asks whether to close the program: stay.
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    const double cpuBefore = bench::ProcessCpuSeconds();
    const bench::Clock::time_point start = bench::Clock::now();
    window.ClickButton(IDOK);
    while (!window.IsButtonEnabled(IDOK))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = bench::SecondsSince(start);
    const double cpuSeconds = bench::ProcessCpuSeconds() - cpuBefore;

    int done = 0;
    for (int row = 0; row < entries; ++row) {
        if (window.m_pListModel->GetItemText(row, COLUMN_OUTPUT).starts_with(u"-> "))
            ++done;
    }
    std::printf("entries %d\nseconds %.6f\ncpu_seconds %.6f\ndone %d\nfailed %d\npeak_kib %ld\n",
                entries, seconds, cpuSeconds, done, entries - done, bench::PeakResidentKiB());
    if (done != entries) {
        std::fprintf(stderr, "the job did not catalogue every file\n");
        return 1;
    }
    return 0;
}
