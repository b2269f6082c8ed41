// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The date a Canon CRW was taken, read by our own bounded reader of its heaps of records. The
// camera keeps its clock as seconds since 1970 as if it were UTC; the day is that clock's, the
// same in every time zone.

// Whether the file begins with the header of a CRW.
bool IsCrw(const platform::FileReader& file);

// The day of the time-stamp record (0x180E), wherever it lies among the first levels of the
// file's heaps; nullopt when there is none, it is unset (0), or the heaps do not fit together.
std::optional<platform::LocalDate> ReadCrwDateTaken(const platform::FileReader& file);
