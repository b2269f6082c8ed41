// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stream_error.h"

#include <cstdlib>

namespace platform {

int LastStreamErrorCode() {
    // errno holds the C library's own numbering; the system's code of the failed call is here.
    return static_cast<int>(_doserrno);
}

} // namespace platform
