// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

// Writes the text and a line break to the stream, names in their exact bytes. Standard output
// takes it as standard_output.h says; any other stream is flushed at once.
void WriteLine(std::FILE* stream, std::u16string_view text);

// The same for a line of two texts with a tab between them.
void WriteLine(std::FILE* stream, std::u16string_view first, std::u16string_view second);
