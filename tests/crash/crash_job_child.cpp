// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one cataloguing job and prints a line for each of its reports, so that the crash test
// can kill it at a chosen report.
//
//   crash_job_child <source root> <output folder> copy|move <overwrite 0|1> <limited 0|1>
//                   <entry>...
//
// The date folders follow the rule "YYYY\YYYYMMDD". Exits 0 once the job has finished (under
// AddressSanitizer only when it lost no memory), 2 on bad arguments, 3 when the job's thread
// cannot be started.

#include "engine/copy_thread.h"
#include "platform/posix/limited_file_system.h"
#include "platform/text_convert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <semaphore>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr std::u16string_view kDatePattern = u"%Y\\%Y%m%d";

// One write per line, straight to the pipe: a kill after the parent has read a line can land
// nowhere earlier than where the job was when it sent that report.
void WriteLine(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

class LinePrintingReportWindow final : public CopyReportWindow {
public:
    std::binary_semaphore finished{0};

    void SendCopyReport(int kind, const CopyReport& report) override {
        std::string text = platform::ToUtf8(report.szText);
        // An error text may end in a line break; each report stays one line.
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        WriteLine("report " + std::to_string(kind) + " " + std::to_string(report.nIndex) + " " +
                  text + "\n");
    }

    void SendCopyFinished(int stopped, int failureCount) override {
        WriteLine("finished " + std::to_string(stopped) + " " + std::to_string(failureCount) +
                  "\n");
        finished.release();
    }
};

// The exit at the end skips the leak check that AddressSanitizer makes at exit, so it is made
// before: what the worker still holds is reachable from its stack, so only memory the job lost
// counts. A leak ends the process with an error, which the crash test sees as a failed child.
void CheckForLeaks() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();
#endif
}

bool ParseFlag(const char* text, std::string_view off, std::string_view on, bool& value) {
    value = text == on;
    return value || text == off;
}

} // namespace

int main(int argc, char** argv) {
    constexpr int kFirstEntry = 6;
    bool bMove = false;
    bool bOverwrite = false;
    bool bLimited = false;
    if (argc < kFirstEntry || !ParseFlag(argv[3], "copy", "move", bMove) ||
        !ParseFlag(argv[4], "0", "1", bOverwrite) || !ParseFlag(argv[5], "0", "1", bLimited)) {
        std::fputs("usage: crash_job_child <source root> <output folder> copy|move "
                   "<overwrite 0|1> <limited 0|1> <entry>...\n",
                   stderr);
        return 2;
    }
    platform::posix::SimulateLimitedFileSystem(bLimited);

    std::vector<std::u16string> entries;
    for (int i = kFirstEntry; i < argc; ++i)
        entries.push_back(platform::FromUtf8(argv[i]));
    platform::StopEvent stop;
    LinePrintingReportWindow window;
    CCopyThread* thread = CCopyThread::CreateSuspended();
    if (thread == nullptr)
        return 3;
    thread->SetJob(platform::FromUtf8(argv[1]), platform::FromUtf8(argv[2]), kDatePattern, entries,
                   !bMove, bOverwrite, false);
    thread->m_hStopEvent = &stop;
    thread->m_pReportWnd = &window;
    thread->ResumeThread();
    window.finished.acquire();
    // The worker still deletes itself after its finish; end without unwinding what it may
    // touch until then.
    CheckForLeaks();
    std::_Exit(EXIT_SUCCESS);
}
