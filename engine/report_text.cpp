// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report_text.h"

#include "platform/text_convert.h"

#include <algorithm>
#include <iterator>

namespace {

// Fills a report's fixed-size text arrays and reads the text back. Both setters go through
// CopyCut, which keeps the last unit for the NUL, so ReportText finds an end in what they wrote.
void CopyCut(std::u16string_view text, char16_t (&into)[COPY_REPORT_TEXT_SIZE]) {
    constexpr std::size_t kCapacity = COPY_REPORT_TEXT_SIZE - 1;
    std::size_t length = text.size();
    if (length > kCapacity) {
        length = kCapacity;
        // A pair straddling the cut would leave its first half at length - 1, so that unit goes
        // too.
        if (platform::IsHighSurrogate(text[length - 1]))
            --length;
    }
    std::copy_n(text.data(), length, into);
    into[length] = u'\0';
}

} // namespace

void SetReportText(CopyReport& report, std::u16string_view text) {
    CopyCut(text, report.szText);
}

void SetReportTargetName(CopyReport& report, std::u16string_view name) {
    CopyCut(name, report.szTargetName);
}

std::u16string_view ReportText(const CopyReport& report) {
    const char16_t* end =
        std::find(std::begin(report.szText), std::end(report.szText), char16_t{0});
    return {report.szText, static_cast<std::size_t>(end - report.szText)};
}
