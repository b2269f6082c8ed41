// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// Whether standard error is a terminal a person watches, rather than a pipe or a file.
bool IsStandardErrorTerminal();

// The same for standard output.
bool IsStandardOutputTerminal();

// Writes text to standard output or standard error when that is a Windows console, as the
// characters themselves: the console would read bytes in its own code page. False when the
// stream is no such console or the write failed, and the caller writes the text as UTF-8
// bytes, which a terminal here reads as they are.
bool WriteConsoleText(std::FILE* stream, std::u16string_view text);

} // namespace platform
