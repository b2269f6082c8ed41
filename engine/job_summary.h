// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The status line at the end of a job, "5 files copied, 2 skipped": the failed files are the
// ones called skipped.
std::u16string JobSummaryText(int doneCount, bool bCopy, int failureCount);
