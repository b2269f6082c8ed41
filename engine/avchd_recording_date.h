// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>
#include <string_view>

// The recording date of an AVCHD clip (MTS, M2TS: an MPEG transport stream of packets of 188
// bytes, or of 192 with a time code before each), read by our own reader from the H.264 video
// near the stream's start: the camera writes its clock into the SEI of each picture as
// unregistered user data of its own UUID ("MDPM"), tags 0x18 and 0x19 holding the date and time
// in binary-coded decimal, taken as written. Only the first packets are read.

// Whether the file begins with transport stream packets of either size.
bool IsTransportStream(const platform::FileReader& file);

// The day the clip was recorded; nullopt when its first packets give none that is usable.
std::optional<platform::LocalDate> ReadAvchdRecordingDate(const platform::FileReader& file);

// The day in the first MDPM user data found in the bytes of an H.264 stream.
std::optional<platform::LocalDate> FindAvchdRecordingDate(std::string_view stream);
