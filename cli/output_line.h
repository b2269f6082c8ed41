// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

// Writes the text and a line break to the stream, names in their exact bytes. Standard output
// takes it as standard_output.h says; any other stream is flushed at once.
void WriteLine(std::FILE* stream, std::u16string_view text);

// A file's line: its entry, a tab and its result, each escaped as line_escape.h says.
void WriteRowLine(std::FILE* stream, std::u16string_view entry, std::u16string_view result);

// A message on standard error, after the program's name as GNU programs begin theirs.
void WriteMessage(std::u16string_view text);
