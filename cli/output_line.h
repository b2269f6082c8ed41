// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Writes the text and a line break to the stream, names in their exact bytes. Standard output
// takes it as standard_output.h says; any other stream is flushed at once.
void WriteLine(std::FILE* stream, std::u16string_view text);

// Writes files' lines: each its entry, a tab and its result, escaped as line_escape.h says. The
// line is built in buffers kept from one line to the next, so that a run of many files costs
// no allocation per line.
class RowLineWriter {
public:
    void Write(std::FILE* stream, std::u16string_view entry, std::u16string_view result);

private:
    std::u16string m_strLine;
    std::string m_strBytes;
};

// A message on standard error, after the program's name as GNU programs begin theirs.
void WriteMessage(std::u16string_view text);
