// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/system_error_text.h"

#include "engine/decimal_text.h"
#include "platform/last_error.h"

#include <string>

// Reads the last error code before any other call can change it; a code without a message gives
// empty text, not a bare number.
std::u16string GetSystemErrorText() {
    const int code = platform::GetLastErrorCode();
    if (code == 0)
        return {};
    const std::u16string message = platform::SystemErrorMessage(code);
    if (message.empty())
        return {};
    std::u16string text = u"(";
    AppendDecimal(text, code);
    text.append(u") ");
    text.append(message);
    return text;
}
