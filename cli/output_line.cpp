// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_line.h"

#include "cli/line_escape.h"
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

void WriteRowLine(std::FILE* stream, std::u16string_view entry, std::u16string_view result) {
    std::u16string line = EscapeForLine(entry);
    line.push_back(u'\t');
    line.append(EscapeForLine(result));
    WriteLine(stream, line);
}

void WriteMessage(std::u16string_view text) {
    std::u16string message(u"vellumtide-catalog: ");
    message.append(text);
    WriteLine(stderr, message);
}
