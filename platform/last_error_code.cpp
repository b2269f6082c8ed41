// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_error.h"

namespace platform {

namespace {

// The layer keeps its own copy of the code, on every system: Windows' own is overwritten by any
// later call that fails, freeing a handle or a message buffer included, long before a caller
// reads it.
thread_local int t_lastError = 0;

} // namespace

int GetLastErrorCode() {
    return t_lastError;
}

void SetLastErrorCode(int code) {
    t_lastError = code;
}

} // namespace platform
