// SPDX-License-Identifier: GPL-3.0-or-later
// Times a keystroke in First Image File of the real window the way a person meets it: from the
// key event, posted as the window system posts it, until the window has painted the frame that
// shows the new file list (or, where the key leaves the run as it was, the frame that shows the
// key). The keystrokes alternate between typing the last letter of the path of the tree's first
// file and taking it back, each one a new first file with the run over the whole tree, a pause
// between them as between a person's keys. BuildFileRange alone on the same texts is timed in
// the same run, after each keystroke. Prints the median of each.

#include "bench/bench_window.h"
#include "bench/command_line.h"
#include "bench/measure.h"
#include "engine/file_range.h"
#include "platform/text_convert.h"
#include "res/resource_ids.h"
#include "ui/main_window/file_list_model.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultKeystrokePairs = 5;
constexpr int kMillisecondsBetweenKeys = 150;
constexpr char16_t kMask[] = u"*.jpg,*.mov";

// Notes the end of the first frame of the window that shows the key typed and the list it
// leaves: a frame in which the list was painted, or any frame once the key has left the rows
// as they were.
class PaintWatch : public QObject {
public:
    PaintWatch(bench::BenchWindow& window, const QLineEdit& box) : m_window(window), m_box(box) {
        window.ListViewport()->installEventFilter(this);
        window.OnFramePainted([this] {
            const bool bRowsKept =
                m_window.m_pListModel->GetRowsRevision() == m_nRowsRevisionBefore;
            if (!m_bFrameDone && m_box.text() == m_strExpected && (m_bListPainted || bRowsKept)) {
                m_frameEnd = bench::Clock::now();
                m_bFrameDone = true;
            }
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_bListPainted = true;
        return false;
    }

    // Watches for the frame that shows the box holding this text.
    void Expect(const QString& text) {
        m_strExpected = text;
        m_nRowsRevisionBefore = m_window.m_pListModel->GetRowsRevision();
        m_bListPainted = m_bFrameDone = false;
    }

    bool m_bFrameDone = false;
    bench::Clock::time_point m_frameEnd;

private:
    bench::BenchWindow& m_window;
    const QLineEdit& m_box;
    QString m_strExpected;
    int m_nRowsRevisionBefore = 0;
    bool m_bListPainted = false;
};

double TimeKeystroke(PaintWatch& watch, int key, const QString& text, const QString& expected) {
    watch.Expect(expected);
    const bench::Clock::time_point start = bench::Clock::now();
    if (!bench::BenchWindow::PostKeystroke(key, text))
        return -1;
    while (!watch.m_bFrameDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::chrono::duration<double>(watch.m_frameEnd - start).count();
}

double TimeRange(const std::u16string& firstFile, std::size_t& entries) {
    const bench::Clock::time_point start = bench::Clock::now();
    const FileRange range = BuildFileRange(firstFile, u"", kMask);
    const double seconds = bench::SecondsSince(start);
    entries = range.arrEntries.size();
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const int pairs = bench::RunsFromArguments(argc, argv, kDefaultKeystrokePairs);
    if (pairs == 0)
        return 2;
    bench::PreferOffscreenPlatform();
    QApplication app(argc, argv);

    const std::u16string firstFile = bench::FirstFileOf(platform::FromUtf8(argv[1]));
    if (firstFile.empty()) {
        std::fprintf(stderr, "%s has no subfolder with a file in it\n", argv[1]);
        return 1;
    }
    const std::u16string withoutLastLetter = firstFile.substr(0, firstFile.size() - 1);
    const QChar lastLetter(firstFile.back());
    // The keys of Latin letters and digits are their upper-case codes.
    const int letterKey = lastLetter.toUpper().unicode();

    bench::BenchWindow window;
    window.ShowAndSettle();
    window.SetBoxText(IDC_FILE_MASK, QString::fromUtf16(kMask));
    window.SetBoxText(IDC_FIRST_FILE, QString::fromStdU16String(withoutLastLetter));
    window.FocusBox(IDC_FIRST_FILE);
    bench::BenchWindow::Pause(1000);
    const auto* box = qobject_cast<const QLineEdit*>(window.GetDlgItem(IDC_FIRST_FILE));
    if (box == nullptr)
        return 1;
    PaintWatch watch(window, *box);

    std::vector<double> keystrokes;
    std::vector<double> ranges;
    std::size_t entries = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        for (const bool bTyping : {true, false}) {
            const QString typed =
                QString::fromStdU16String(bTyping ? firstFile : withoutLastLetter);
            const double keystroke =
                bTyping ? TimeKeystroke(watch, letterKey, QString(lastLetter), typed)
                        : TimeKeystroke(watch, Qt::Key_Backspace, QString(), typed);
            if (keystroke < 0) {
                std::fprintf(stderr, "no widget has the keyboard focus\n");
                return 1;
            }
            keystrokes.push_back(keystroke);
            bench::BenchWindow::Pause(kMillisecondsBetweenKeys);
            const double range = TimeRange(bTyping ? firstFile : withoutLastLetter, entries);
            ranges.push_back(range);
            if (window.m_pListModel->GetItemCount() != static_cast<int>(entries)) {
                std::fprintf(stderr, "the window lists %d files, the range %zu\n",
                             window.m_pListModel->GetItemCount(), entries);
                return 1;
            }
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::sort(ranges.begin(), ranges.end());
    std::printf("entries %zu\nkeystroke_seconds %.6f\nslowest_keystroke_seconds %.6f\n"
                "range_seconds %.6f\npeak_kib %ld\n",
                entries, keystrokes[keystrokes.size() / 2], keystrokes.back(),
                ranges[ranges.size() / 2], bench::PeakResidentKiB());
    return 0;
}
