#include "cli/job_output.h"

#include "cli/output_line.h"
#include "engine/report_text.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"

#include <cstdio>
#include <utility>

namespace {

// The percentage at the end of a progress text, "Day1/IMG_0001.JPG - 42%"; nothing when a
// long entry has cut it off.
std::optional<int> PercentAtEnd(std::u16string_view text) {
    if (text.empty() || text.back() != u'%')
        return std::nullopt;
    text.remove_suffix(1);
    int percent = 0;
    int scale = 1;
    while (!text.empty() && text.back() >= u'0' && text.back() <= u'9' && scale <= 100) {
        percent += (text.back() - u'0') * scale;
        scale *= 10;
        text.remove_suffix(1);
    }
    if (scale == 1 || !text.ends_with(u" - "))
        return std::nullopt;
    return percent;
}

} // namespace

JobOutput::JobOutput(std::u16string sourceRoot, const std::vector<std::u16string>& entries,
                     std::optional<ProgressLine> progress)
    : m_strSourceRoot(std::move(sourceRoot)), m_arrEntries(entries), m_progress(progress) {}

void JobOutput::OnCopyReport(int kind, const CopyReport& report) {
    if (report.nIndex < 0 || static_cast<std::size_t>(report.nIndex) >= m_arrEntries.size())
        return;
    switch (kind) {
    case REPORT_START:
        StartFile(report.nIndex);
        break;
    case REPORT_PROGRESS:
        if (m_progress) {
            if (const std::optional<int> percent = PercentAtEnd(ReportText(report)))
                m_progress->ShowPercent(*percent);
        }
        break;
    case REPORT_DONE:
        ++m_nDoneCount;
        WriteResult(report.nIndex, ReportText(report));
        break;
    case REPORT_FAILED:
        WriteResult(report.nIndex, ReportText(report));
        break;
    default:
        break;
    }
}

void JobOutput::OnCopyFinished(int stopped, int failureCount) {
    if (m_progress)
        m_progress->Clear();
    m_bStopped = stopped != 0;
    m_nFailureCount = failureCount;
}

void JobOutput::StartFile(int index) {
    if (!m_progress)
        return;
    std::int64_t bytes = 0;
    const std::u16string& entry = m_arrEntries[static_cast<std::size_t>(index)];
    if (!platform::GetFileSize(platform::JoinPath(m_strSourceRoot, entry), bytes))
        bytes = 0;
    m_progress->StartFile(index, bytes);
}

void JobOutput::WriteResult(int index, std::u16string_view text) {
    if (m_progress) {
        m_progress->Clear();
        m_progress->EndFile();
    }
    // A system's message may end in a line break of its own; the file's line ends here.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    m_strPendingLine = m_arrEntries[static_cast<std::size_t>(index)];
    m_strPendingLine.push_back(u'\t');
    m_strPendingLine.append(text);
}

void JobOutput::AfterAnswer() {
    if (m_strPendingLine.empty())
        return;
    WriteLine(stdout, m_strPendingLine);
    m_strPendingLine.clear();
}
