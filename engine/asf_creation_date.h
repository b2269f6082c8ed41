// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <optional>

// The creation date of a Windows Media (WMV, WMA, ASF) file, read by our own reader from the
// objects of its Header Object: the File Properties Object's creation date, a count of 100
// nanoseconds since 1601-01-01 UTC. The Data Object that follows the header is never read.

// Whether the file begins as an ASF Header Object does.
bool IsAsf(const platform::FileReader& file);

// The creation date in seconds since 1970 UTC; nullopt when there is none (0), or the header's
// objects do not fit together.
std::optional<std::int64_t> ReadAsfCreationDate(const platform::FileReader& file);
