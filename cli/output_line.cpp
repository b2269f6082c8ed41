// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_line.h"

#include "cli/line_escape.h"
#include "cli/standard_output.h"
#include "platform/terminal.h"
#include "platform/text_convert.h"

namespace {

// Writes the line, which ends in its line break, converting it in the bytes buffer.
void WriteWholeLine(std::FILE* stream, std::u16string_view line, std::string& bytes) {
    // On true the line is done with; otherwise it goes out below as UTF-8 bytes.
    if (platform::WriteConsoleText(stream, line))
        return;
    // The conversion appends, so without this a reused buffer would send the previous line again.
    bytes.clear();
    platform::AppendToUtf8(line, bytes);
    if (stream == stdout) {
        WriteStandardOutput(bytes);
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

} // namespace

void WriteLine(std::FILE* stream, std::u16string_view text) {
    std::u16string line(text);
    // The break joins the text first, so that both go out in one write.
    line.push_back(u'\n');
    std::string bytes;
    WriteWholeLine(stream, line, bytes);
}

void RowLineWriter::Write(std::FILE* stream, std::u16string_view entry,
                          std::u16string_view result) {
    m_strLine.clear();
    AppendEscapedForLine(entry, m_strLine);
    // The one raw tab of the line, since any tab inside either column has been escaped; likewise
    // the break below is the only raw one.
    m_strLine.push_back(u'\t');
    AppendEscapedForLine(result, m_strLine);
    m_strLine.push_back(u'\n');
    WriteWholeLine(stream, m_strLine, m_strBytes);
}

void WriteMessage(std::u16string_view text) {
    std::u16string message(u"vellumtide-catalog: ");
    message.append(text);
    WriteLine(stderr, message);
}
