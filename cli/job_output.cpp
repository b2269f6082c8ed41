// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/job_output.h"

#include "cli/output_line.h"
#include "engine/report_text.h"

#include <cstdio>

JobOutput::JobOutput(const std::vector<std::u16string>& entries,
                     std::optional<ProgressLine> progress)
    : m_arrEntries(entries), m_progress(progress) {}

void JobOutput::SendCopyReport(int kind, const CopyReport& report) {
    if (report.nIndex < 0 || static_cast<std::size_t>(report.nIndex) >= m_arrEntries.size())
        return;
    switch (kind) {
    case REPORT_START:
        if (m_progress)
            m_progress->StartFile(report.nIndex);
        break;
    case REPORT_PROGRESS:
        if (m_progress)
            m_progress->ShowProgress(report.nBytesDone, report.nFileBytes);
        break;
    case REPORT_DONE:
        ++m_nDoneCount;
        WriteResult(report.nIndex, ReportText(report));
        break;
    case REPORT_ALREADY_THERE:
        ++m_nAlreadyThereCount;
        WriteResult(report.nIndex, ReportText(report));
        break;
    case REPORT_FAILED:
        WriteResult(report.nIndex, ReportText(report));
        break;
    default:
        break;
    }
}

void JobOutput::SendCopyFinished(int stopped, int failureCount) {
    if (m_progress)
        m_progress->Clear();
    m_bStopped = stopped != 0;
    m_nFailureCount = failureCount;
    m_finished.Set();
}

void JobOutput::WriteResult(int index, std::u16string_view text) {
    if (m_progress) {
        m_progress->Clear();
        m_progress->EndFile();
    }
    // A system's message may end in a line break of its own; the file's line ends here.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    // A write that fails sets the stop event, which the worker tests before its next file.
    WriteLine(stdout, m_arrEntries[static_cast<std::size_t>(index)], text);
}
