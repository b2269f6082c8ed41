// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <optional>
#include <string>
#include <string_view>

// The date a photo or clip was taken, read from the file's own metadata. Safe to call from
// several threads at once once InitDateTakenReader has run; no call throws.

// Prepares the reader. Called once on the main thread before any job starts; later calls do
// nothing.
void InitDateTakenReader();

// Whether this build can read dates taken at all.
bool IsDateTakenAvailable();

// Why this build reads no dates taken, as the window and the command line tell it; empty
// when it does.
std::u16string DateTakenUnavailableReason();

// The day the file at the path was taken, as the camera's clock showed it (a clip's UTC
// creation time converted to local time); nullopt when the file holds no usable date, cannot
// be read, or this build reads none. Reads only the parts of the file the date needs.
std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view path);
