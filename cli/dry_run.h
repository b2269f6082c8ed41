// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stop_event.h"

#include <string>
#include <string_view>
#include <vector>

// What a dry run is given: the run, where it would go, and how its lines are written.
struct DryRun {
    std::u16string_view sourceRoot;
    std::u16string_view outputFolder;
    const std::vector<std::u16string>& entries;
    std::u16string_view datePattern;
    bool bCopy = true;
    bool bDateTaken = false;
    bool bJson = false;
};

// Prints, for each entry, where the job would put it, as its done line would read, then
// "N files to copy" (or "to move"). Reads the files' times and changes nothing. Ends where it
// is, without the count, once the stop event is set.
void PrintDryRun(const DryRun& run, const platform::StopEvent& stopEvent);
