// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/copy_report.h"

#include <string_view>

// Puts the text into the report, cut to the units the report holds. A cut never ends in the
// first half of a surrogate pair.
void SetReportText(CopyReport& report, std::u16string_view text);
// The same for the name the file stands under.
void SetReportTargetName(CopyReport& report, std::u16string_view name);

// The report's text, up to its terminator.
std::u16string_view ReportText(const CopyReport& report);
