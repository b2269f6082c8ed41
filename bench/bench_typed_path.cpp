// SPDX-License-Identifier: GPL-3.0-or-later
// Times a whole path typed into First Image File of the real window, key by key, against one
// load of the same run: the path written into the box at once, as the settings load writes it.
// Each side runs in a window of its own, made for it, so that neither finds the folders that
// the path completion read for the other. The keys are posted as the window system posts them,
// with a pause after each as between a person's keys; the processor time counts every thread
// of the process (the listing, the path completion reading folders, the old rows let go), from
// the first key until a pause after the last. Prints the best of the rounds for each side, and
// for the typing how its processor time splits between the keys of the folders' part of the path
// and those of the file's name.

#include "bench/bench_window.h"
#include "bench/command_line.h"
#include "bench/measure.h"
#include "engine/file_range.h"
#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kDefaultRounds = 3;
constexpr int kMillisecondsBetweenKeys = 60;
// Long enough for what a change sets off in the background to be done.
constexpr int kMillisecondsAfterLastKey = 500;
constexpr char16_t kMask[] = u"*.jpg,*.mov";

struct Cost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    // Each key's share of the typing, from its posting until the next one.
    double folderKeysCpuSeconds = 0;
    double nameKeysCpuSeconds = 0;
};

// The wall time counts the work each change set off at once, up to the painted list; the
// processor time runs on through the pauses.
class CostMeter {
public:
    CostMeter() : m_cpuStart(bench::ProcessCpuSeconds()) {}
    template <typename Change> void TimeChange(Change change) {
        const bench::Clock::time_point start = bench::Clock::now();
        change();
        QCoreApplication::processEvents();
        m_wallSeconds += bench::SecondsSince(start);
    }
    Cost Stop() const { return {m_wallSeconds, bench::ProcessCpuSeconds() - m_cpuStart}; }

private:
    double m_cpuStart;
    double m_wallSeconds = 0;
};

// A window as it stands when the person starts: the mask filled, the first-file box empty and
// focused, what the showing set off done.
void Prepare(bench::BenchWindow& window) {
    window.ShowAndSettle();
    window.SetBoxText(IDC_FILE_MASK, QString::fromUtf16(kMask));
    window.FocusBox(IDC_FIRST_FILE);
    bench::BenchWindow::Pause(kMillisecondsAfterLastKey);
}

bool ListsTheRange(bench::BenchWindow& window, std::size_t entries) {
    if (window.m_pListModel->GetItemCount() == static_cast<int>(entries))
        return true;
    std::fprintf(stderr, "the window lists %d files, the range %zu\n",
                 window.m_pListModel->GetItemCount(), entries);
    return false;
}

Cost TimeLoad(const std::u16string& path) {
    bench::BenchWindow window;
    Prepare(window);
    CostMeter meter;
    meter.TimeChange([&] { window.SetBoxText(IDC_FIRST_FILE, QString::fromStdU16String(path)); });
    bench::BenchWindow::Pause(kMillisecondsAfterLastKey);
    return meter.Stop();
}

// The box's text after each key is the path typed so far; false when it is not.
bool TimeTyping(const std::u16string& path, Cost& cost) {
    bench::BenchWindow window;
    Prepare(window);
    const auto* box = qobject_cast<const QLineEdit*>(window.GetDlgItem(IDC_FIRST_FILE));
    const std::size_t nameStart = path.size() - platform::FinalComponent(path).size();
    double folderKeysCpuSeconds = 0;
    double nameKeysCpuSeconds = 0;
    CostMeter meter;
    for (std::size_t typed = 1; typed <= path.size(); ++typed) {
        const QChar unit(path[typed - 1]);
        const double keyCpuStart = bench::ProcessCpuSeconds();
        // The keys of Latin letters, digits and signs are their upper-case codes.
        bool bPosted = false;
        meter.TimeChange([&] {
            bPosted = bench::BenchWindow::PostKeystroke(unit.toUpper().unicode(), QString(unit));
        });
        if (!bPosted)
            return false;
        bench::BenchWindow::Pause(typed < path.size() ? kMillisecondsBetweenKeys
                                                      : kMillisecondsAfterLastKey);
        (typed > nameStart ? nameKeysCpuSeconds : folderKeysCpuSeconds) +=
            bench::ProcessCpuSeconds() - keyCpuStart;
        if (box == nullptr || box->text().toStdU16String() != path.substr(0, typed)) {
            std::fprintf(stderr, "the box holds %s after %zu keys\n",
                         box == nullptr ? "nothing" : qPrintable(box->text()), typed);
            return false;
        }
    }
    cost = meter.Stop();
    cost.folderKeysCpuSeconds = folderKeysCpuSeconds;
    cost.nameKeysCpuSeconds = nameKeysCpuSeconds;
    const FileRange range = BuildFileRange(path, u"", kMask);
    return ListsTheRange(window, range.arrEntries.size());
}

void KeepBest(Cost& best, const Cost& cost, int round) {
    if (round == 0 || cost.cpuSeconds < best.cpuSeconds)
        best = cost;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::RunsFromArguments(argc, argv, kDefaultRounds);
    if (rounds == 0)
        return 2;
    bench::PreferOffscreenPlatform();
    QApplication app(argc, argv);

    const std::u16string path = bench::FirstFileOf(platform::FromUtf8(argv[1]));
    if (path.empty()) {
        std::fprintf(stderr, "%s has no subfolder with a file in it\n", argv[1]);
        return 1;
    }
    Cost load;
    Cost typing;
    for (int round = 0; round < rounds; ++round) {
        KeepBest(load, TimeLoad(path), round);
        Cost typed;
        if (!TimeTyping(path, typed))
            return 1;
        KeepBest(typing, typed, round);
    }
    const FileRange range = BuildFileRange(path, u"", kMask);
    std::printf("entries %zu\nkeys %zu\nload_wall_seconds %.6f\nload_cpu_seconds %.6f\n"
                "typing_wall_seconds %.6f\ntyping_cpu_seconds %.6f\n"
                "typing_folder_keys_cpu_seconds %.6f\ntyping_name_keys_cpu_seconds %.6f\n"
                "name_keys %zu\npeak_kib %ld\n",
                range.arrEntries.size(), path.size(), load.wallSeconds, load.cpuSeconds,
                typing.wallSeconds, typing.cpuSeconds, typing.folderKeysCpuSeconds,
                typing.nameKeysCpuSeconds, platform::FinalComponent(path).size(),
                bench::PeakResidentKiB());
    return 0;
}
