// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"
#include "platform/stop_event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The date one entry of a run by dates taken is filed by, planned before the first file is
// copied: a companion (companion_files.h) may come before its main file, and must know its
// folder all the same, and after a move its main file is no longer there to be read.
struct PlannedDate {
    // The entry's own date taken, or for a companion its main file's.
    std::optional<platform::LocalDate> dateTaken;
    // For a companion whose main file has no date taken: the main file's modification time,
    // whose folder the companion goes into.
    std::optional<std::int64_t> mainFileTime;
    // The file name of the main file a companion goes with; empty for every other file.
    std::u16string strWithName;
};

// The dates of the entries under the source root, in the order of the entries. Each main file's
// date taken, and that of each file whose main file is not in the run, is read once, on several
// threads at once; a companion whose main file is in the run is not read at all. A companion
// goes with the first of its main files in the run's order that has a date taken, else with the
// first of them. Once the stop event is set, the files not yet read are planned by file time.
std::vector<PlannedDate> PlanDatesTaken(std::u16string_view sourceRoot,
                                        const std::vector<std::u16string>& entries,
                                        const platform::StopEvent* stopEvent);
