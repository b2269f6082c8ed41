// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/job_output.h"

#include "engine/report_text.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"

// Turns the worker's reports into counts and result lines, and lets the thread that started the
// job wait for its end. SendCopyReport either feeds the progress line or counts an outcome and
// passes it to WriteResult. SendCopyFinished stores the final state and wakes the waiting thread.
// The counts are plain integers without a lock, so they are to be read only after
// WaitUntilFinished has returned.
JobOutput::JobOutput(const std::vector<std::u16string>& entries, std::u16string_view sourceRoot,
                     bool bCopy, bool bJson, std::optional<ProgressLine> progress)
    : m_arrEntries(entries), m_strSourceRoot(sourceRoot), m_bCopy(bCopy), m_bJson(bJson),
      m_lines(bJson), m_progress(progress) {}

void JobOutput::SendCopyReport(int kind, const CopyReport& report) {
    // A negative index is tested before the cast, which would turn it into a huge unsigned number.
    if (report.nIndex < 0 || static_cast<std::size_t>(report.nIndex) >= m_arrEntries.size())
        return;
    switch (kind) {
    case REPORT_START:
        if (m_progress)
            m_progress->StartFile(report.nIndex);
        return;
    case REPORT_PROGRESS:
        if (m_progress)
            m_progress->ShowProgress(report.nBytesDone, report.nFileBytes);
        return;
    default:
        break;
    }
    const std::optional<LineOutcome> outcome = OutcomeOfReport(kind, m_bCopy);
    if (!outcome)
        return;
    // Failures are not counted here: their number arrives with SendCopyFinished.
    if (*outcome == LineOutcome::AlreadyThere)
        ++m_nAlreadyThereCount;
    else if (*outcome != LineOutcome::Failed)
        ++m_nDoneCount;
    WriteResult(*outcome, report);
}

void JobOutput::SendCopyFinished(int stopped, int failureCount) {
    if (m_progress)
        m_progress->Clear();
    m_bStopped = stopped != 0;
    m_nFailureCount = failureCount;
    // Set last, as the waiting thread reads the members above as soon as it wakes.
    m_finished.Set();
}

void JobOutput::WriteResult(LineOutcome outcome, const CopyReport& report) {
    if (m_progress) {
        m_progress->Clear();
        m_progress->EndFile();
    }
    const std::size_t index = static_cast<std::size_t>(report.nIndex);
    FileResult result;
    result.index = index;
    result.entry = m_arrEntries[index];
    result.text = ReportText(report);
    result.outcome = outcome;
    result.errorCode = report.nErrorCode;
    // The result holds only views, so the joined path needs a string that lives until Write
    // returns.
    std::u16string source;
    if (m_bJson) {
        source = platform::JoinPath(m_strSourceRoot, m_arrEntries[index]);
        result.source = source;
        if (report.pTarget != nullptr)
            result.target = *report.pTarget;
        // A failed file leaves nothing under its target's name.
        if (outcome != LineOutcome::Failed && !platform::GetFileSize(result.target, result.bytes))
            result.bytes = 0;
    }
    // A write that fails sets the stop event, which the worker tests before its next file.
    m_lines.Write(result);
}
