#include "engine/catalogue_rule.h"
#include "engine/decimal_text.h"

#include <ctime>

namespace {

// 3000-12-31 23:59:59 UTC, the latest time a subfolder text is made for. Earlier than 1970
// and later than this, the text is empty, the same on every system whatever its own time
// functions would take.
constexpr std::int64_t kLatestTime = 32535215999;

// Appends the expansion of the conversion named by unit; false when it is none of ours.
bool AppendConversion(std::u16string& text, char16_t unit, const std::tm& local) {
    const int year = local.tm_year + 1900;
    switch (unit) {
    case u'Y':
        AppendDecimal(text, year, 4);
        return true;
    case u'y':
        AppendDecimal(text, year % 100, 2);
        return true;
    case u'm':
        AppendDecimal(text, local.tm_mon + 1, 2);
        return true;
    case u'd':
        AppendDecimal(text, local.tm_mday, 2);
        return true;
    case u'%':
        text.push_back(u'%');
        return true;
    default:
        return false;
    }
}

} // namespace

std::u16string FormatDatePattern(std::int64_t time, std::u16string_view datePattern) {
    if (time < 0 || time > kLatestTime)
        return {};
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};

    std::u16string text;
    text.reserve(datePattern.size() < MAX_SUBFOLDER_TEXT ? datePattern.size() + 8
                                                         : MAX_SUBFOLDER_TEXT + 4);
    for (std::size_t i = 0; i < datePattern.size(); ++i) {
        // A percent sign that starts no conversion of ours stands for itself.
        const bool converted = datePattern[i] == u'%' && i + 1 < datePattern.size() &&
                               AppendConversion(text, datePattern[i + 1], local);
        if (converted)
            ++i;
        else
            text.push_back(datePattern[i]);
        if (text.size() > MAX_SUBFOLDER_TEXT)
            return {};
    }
    return text;
}
