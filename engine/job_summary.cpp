// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/job_summary.h"

#include "engine/decimal_text.h"

std::u16string JobSummaryText(int doneCount, bool bCopy, int failureCount) {
    std::u16string text;
    AppendDecimal(text, doneCount);
    text.append(bCopy ? u" files copied, " : u" files moved, ");
    AppendDecimal(text, failureCount);
    text.append(u" skipped");
    return text;
}
