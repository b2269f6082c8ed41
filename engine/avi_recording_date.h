// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The recording date of an AVI clip, read by our own reader from its RIFF chunk headers and the
// few short texts that give it: the `IDIT` chunk of `LIST hdrl` ("SUN MAR 17 10:44:12 2002" or
// an Exif-style text), else the `ICRD` of `LIST INFO` ("2002-03-17"). Both are the camera's own
// clock, taken as written. The chunks of pictures and sound are skipped by their sizes.

// Whether the file begins as a RIFF file of the AVI form.
bool IsAvi(const platform::FileReader& file);

// The day the clip was recorded; nullopt when it gives none that is usable.
std::optional<platform::LocalDate> ReadAviRecordingDate(const platform::FileReader& file);

// The day of a date text of an `IDIT` chunk.
std::optional<platform::LocalDate> ParseAviDateText(std::string_view text);
