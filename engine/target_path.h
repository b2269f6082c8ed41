// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/date_taken_plan.h"

#include <cstdint>
#include <string>
#include <string_view>

// The subfolder text with the rule's backslashes turned into the native separator.
std::u16string SubfolderTextToNative(std::u16string subfolderText);

// Where one entry goes, and what its done row says of it.
struct EntryTarget {
    // The subfolder text, in native form.
    std::u16string subfolder;
    // A run by dates taken filed the entry by a file time: its own, or its main file's.
    bool bFileTime = false;
    // The main file a companion goes with; empty for every other file.
    std::u16string strWithName;
};

// The target of an entry whose file was modified at the time given: in a run by dates taken
// (planned given) by its planned date, else by that time.
EntryTarget EntryTargetOf(const PlannedDate* planned, std::int64_t modifiedAt,
                          std::u16string_view datePattern);

// What a done row reads: "-> " and the subfolder text, then " (file time)" for a file that a
// run by dates taken filed by a file time, then " (with NAME)" for a companion that went with
// its main file.
std::u16string DoneRowText(const EntryTarget& target);

// What the row of a file whose bytes stood at the target already reads: "-> ", the subfolder
// text and " (already there)".
std::u16string AlreadyThereRowText(std::u16string_view subfolder);

// What the row of a file kept beside another of its name reads: "-> ", the subfolder text,
// " as " and the name it was given.
std::u16string KeptAsRowText(std::u16string_view subfolder, std::u16string_view name);
