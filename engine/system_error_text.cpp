#include "engine/copy_thread.h"
#include "platform/last_error.h"

#include <string>

std::u16string GetSystemErrorText() {
    const int code = platform::GetLastErrorCode();
    if (code == 0)
        return {};
    const std::u16string message = platform::SystemErrorMessage(code);
    if (message.empty())
        return {};
    std::u16string text = u"(";
    for (const char digit : std::to_string(code))
        text.push_back(static_cast<char16_t>(digit));
    text.append(u") ");
    text.append(message);
    return text;
}
