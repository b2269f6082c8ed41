#include "engine/report_text.h"

#include "platform/text_convert.h"

#include <algorithm>

void SetReportText(CopyReport& report, std::u16string_view text) {
    constexpr std::size_t kCapacity = COPY_REPORT_TEXT_SIZE - 1;
    std::size_t length = text.size();
    if (length > kCapacity) {
        length = kCapacity;
        if (platform::IsHighSurrogate(text[length - 1]))
            --length;
    }
    std::copy_n(text.data(), length, report.szText);
    report.szText[length] = u'\0';
}
