// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/synchronous_report_target.h"

namespace bench {

// Keeps the counts and latest text of a job's reports in the reporting call itself, and wakes the
// waiting thread at the finished report.
void SynchronousReportTarget::SendCopyReport(int kind, const CopyReport& report) {
    if (kind >= REPORT_START && kind <= REPORT_FAILED)
        ++m_nReports[kind];
    m_strLastText = report.szText;
}

void SynchronousReportTarget::SendCopyFinished(int stopped, int failureCount) {
    m_bStopped = stopped != 0;
    m_nFailures = failureCount;
    // Set last, so that the woken thread finds the outcome above already written.
    m_finished.Set();
}

} // namespace bench
