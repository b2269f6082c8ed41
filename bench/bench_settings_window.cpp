// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window's settings over the given file as a person meets them: the start-up, until
// the window has loaded its settings and handled what the load set off (the rule box filled,
// the file list refreshed, the frame painted), and the closing, which saves them. Prints the
// moment the window was ready and the moment the closing began, in seconds of the system's
// clock, so that a caller can count from the program's launch and to its exit; the CPU
// seconds of the process until it was ready and of the closing to the end of main; and how
// many rules the box held.
//
//   bench_settings_window SETTINGS_FILE

#include "bench/bench_window.h"
#include "bench/measure.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "settings/settings_location.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double ClockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The window as the program opens it, settings and all.
class SettingsWindow : public CVellumtideDlg {
public:
    // The load ends by selecting one of the two radio buttons, which start with neither.
    bool IsLoaded() const {
        return IsDlgButtonChecked(IDC_COPY_FILES) || IsDlgButtonChecked(IDC_MOVE_FILES);
    }
    int RuleCount() const {
        return static_cast<QComboBox*>(GetDlgItem(IDC_CATALOGUE_RULE))->count();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    double closingCpuStart = 0;
    {
        bench::PreferOffscreenPlatform();
        QApplication app(argc, argv);
        settings::SetSettingsFileOverride(platform::FromUtf8(argv[1]));
        auto window = std::make_unique<SettingsWindow>();
        window->show();
        while (!window->IsLoaded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        std::printf("ready_at %.6f\nstart_up_cpu_seconds %.6f\nrules %d\n",
                    ClockSeconds(CLOCK_REALTIME), bench::ProcessCpuSeconds(), window->RuleCount());

        std::printf("closing_at %.6f\n", ClockSeconds(CLOCK_REALTIME));
        closingCpuStart = bench::ProcessCpuSeconds();
        // As the program ends: the dialog closes, then the window and the application go.
        window->reject();
        window.reset();
    }
    std::printf("closing_cpu_seconds %.6f\n", bench::ProcessCpuSeconds() - closingCpuStart);
    return 0;
}
