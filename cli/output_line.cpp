// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_line.h"

#include "cli/standard_output.h"
#include "platform/terminal.h"
#include "platform/text_convert.h"

#include <string>

void WriteLine(std::FILE* stream, std::u16string_view text) {
    std::u16string line(text);
    line.push_back(u'\n');
    if (platform::WriteConsoleText(stream, line))
        return;
    const std::string bytes = platform::ToUtf8(line);
    if (stream == stdout) {
        WriteStandardOutput(bytes);
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

void WriteLine(std::FILE* stream, std::u16string_view first, std::u16string_view second) {
    std::u16string line(first);
    line.push_back(u'\t');
    line.append(second);
    WriteLine(stream, line);
}
