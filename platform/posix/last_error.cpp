// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_error.h"

#include "platform/program_errors.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <cstring>

namespace platform {

const int kErrorCancelled = ECANCELED;

namespace {

// strerror_r comes in two forms: the XSI one returns 0 and fills the buffer, the GNU one
// returns the text, which may or may not be the buffer.
[[maybe_unused]] const char* MessageFrom(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* MessageFrom(const char* result, const char*) {
    return result;
}

} // namespace

bool IsTargetExistsError(int code) {
    return code == EEXIST;
}

std::u16string SystemErrorMessage(int code) {
    if (code == 0)
        return {};
    if (std::u16string own = ProgramErrorMessage(code); !own.empty())
        return own;
    char buffer[256] = {};
    const char* message = MessageFrom(strerror_r(code, buffer, sizeof buffer), buffer);
    return message == nullptr ? std::u16string() : FromUtf8(message);
}

} // namespace platform
