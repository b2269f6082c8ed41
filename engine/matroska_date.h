// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"

#include <cstdint>
#include <optional>

// The date of a Matroska or WebM file, read by our own reader from the EBML element headers on
// the path to it: Segment, Info, `DateUTC`, a count of nanoseconds since 2001-01-01 UTC. The
// elements that hold pictures and sound (Clusters, Cues) are never read; an Info that the
// muxer put after them is found through the SeekHead.

// Whether the file begins with an EBML header.
bool IsMatroska(const platform::FileReader& file);

// The `DateUTC` in seconds since 1970 UTC; nullopt when there is none or the elements do not fit
// together.
std::optional<std::int64_t> ReadMatroskaDate(const platform::FileReader& file);
