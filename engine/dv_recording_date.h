// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_reader.h"
#include "platform/local_date.h"

#include <optional>

// The recording date of a raw DV clip (DIF blocks, as a camcorder's tape is captured), read by
// our own reader from the recording date packs (0x62) of the first frames' video auxiliary and
// subcode blocks: the camera's clock in binary-coded decimal, taken as written. Of each DIF
// sequence only its first six blocks are read, never its sound or pictures.

// Whether the file begins with the header block and the subcode and auxiliary blocks of a DIF
// sequence.
bool IsDv(const platform::FileReader& file);

// The day the clip was recorded; nullopt when its first frames give none that is usable.
std::optional<platform::LocalDate> ReadDvRecordingDate(const platform::FileReader& file);
