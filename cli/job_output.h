// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/file_result.h"
#include "cli/progress_line.h"
#include "cli/result_lines.h"
#include "engine/copy_report.h"
#include "platform/one_shot_signal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A job's reports as the command prints them: on standard output, a line per file as it ends,
// its entry and what the window's Output column would show, or its JSON object; on a terminal,
// the progress line.
// With no window to hand them to, each report is handled on the worker's thread in its call,
// while the thread that started the job sleeps until the job has finished.
class JobOutput final : public CopyReportWindow {
public:
    // The entries are the job's, borrowed; without a progress line nothing goes to the terminal.
    JobOutput(const std::vector<std::u16string>& entries, std::u16string_view sourceRoot,
              bool bCopy, bool bJson, std::optional<ProgressLine> progress);

    void SendCopyReport(int kind, const CopyReport& report) override;
    void SendCopyFinished(int stopped, int failureCount) override;

    // Returns once the job's finished report has been handled; the counts are the job's then.
    void WaitUntilFinished() const { m_finished.Wait(); }

    int DoneCount() const { return m_nDoneCount; }
    int FailureCount() const { return m_nFailureCount; }
    // Files whose bytes stood at their targets already: skipped, yet no failure.
    int AlreadyThereCount() const { return m_nAlreadyThereCount; }
    bool Stopped() const { return m_bStopped; }

private:
    void WriteResult(LineOutcome outcome, const CopyReport& report);

    const std::vector<std::u16string>& m_arrEntries;
    std::u16string m_strSourceRoot;
    bool m_bCopy;
    bool m_bJson;
    FileResultWriter m_lines;
    std::optional<ProgressLine> m_progress;
    int m_nDoneCount = 0;
    int m_nFailureCount = 0;
    int m_nAlreadyThereCount = 0;
    bool m_bStopped = false;
    platform::OneShotSignal m_finished;
};
