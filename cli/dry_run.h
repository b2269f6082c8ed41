// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stop_event.h"

#include <string>
#include <string_view>
#include <vector>

// Prints, for each entry, where the job would put it, as its done line would read, then
// "N files to copy" (or "to move"). Reads the files' times and changes nothing. Ends where it
// is, without the count, once the stop event is set.
void PrintDryRun(std::u16string_view sourceRoot, const std::vector<std::u16string>& entries,
                 std::u16string_view datePattern, bool bCopy, bool bDateTaken,
                 const platform::StopEvent& stopEvent);
