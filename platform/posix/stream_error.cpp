// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stream_error.h"

#include <cerrno>

namespace platform {

int LastStreamErrorCode() {
    return errno;
}

} // namespace platform
