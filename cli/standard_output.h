// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stop_event.h"

#include <optional>
#include <string>
#include <string_view>

// Standard output as the program writes it: on a terminal each line as it is made; to a pipe or
// a file in blocks of a few KiB, as a write for every line would cost a large run a system call
// per file. The first write that fails sets the stop event, so that a job stops as on Ctrl+C,
// with the file in hand cancelled: nobody would learn what it did next. What comes after it is
// dropped.

// Chooses how standard output is written; before anything is.
void PrepareStandardOutput(platform::StopEvent& stopEvent);

// Writes the bytes of whole lines.
void WriteStandardOutput(std::string_view bytes);

// Flushes and closes standard output. Nothing when everything was written; else the system's
// text for the first write that failed, empty when it has none.
std::optional<std::u16string> CloseStandardOutput();
