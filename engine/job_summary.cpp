// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/job_summary.h"

#include "engine/decimal_text.h"
#include "platform/translated_text.h"

// Fills a translated template with the two counts as decimal text, choosing the template by bCopy.
std::u16string JobSummaryText(int doneCount, bool bCopy, int failureCount) {
    std::u16string done;
    AppendDecimal(done, doneCount);
    std::u16string failed;
    AppendDecimal(failed, failureCount);
    // The order of the list matters: done fills %1 and failed fills %2 in both templates.
    return platform::FillText(bCopy
                                  ? platform::TranslateText("Engine", "%1 files copied, %2 skipped")
                                  : platform::TranslateText("Engine", "%1 files moved, %2 skipped"),
                              {done, failed});
}
