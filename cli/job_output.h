#pragma once

#include "cli/progress_line.h"
#include "engine/report_hand_off.h"

#include <optional>
#include <string>
#include <vector>

// A job's reports as the command prints them: on standard output, a line per file as it ends,
// its entry and what the window's Output column would show; on a terminal, the progress line.
class JobOutput final : public CopyReportReceiver {
public:
    // The entries are the job's, borrowed; without a progress line nothing goes to the terminal.
    JobOutput(const std::vector<std::u16string>& entries, std::optional<ProgressLine> progress);

    void OnCopyReport(int kind, const CopyReport& report) override;
    void OnCopyFinished(int stopped, int failureCount) override;
    // Writes the line of the file that has just ended, once the worker has gone on.
    void AfterAnswer() override;

    int DoneCount() const { return m_nDoneCount; }
    int FailureCount() const { return m_nFailureCount; }
    bool Stopped() const { return m_bStopped; }

private:
    void WriteResult(int index, std::u16string_view text);

    const std::vector<std::u16string>& m_arrEntries;
    std::optional<ProgressLine> m_progress;
    std::u16string m_strPendingLine;
    int m_nDoneCount = 0;
    int m_nFailureCount = 0;
    bool m_bStopped = false;
};
