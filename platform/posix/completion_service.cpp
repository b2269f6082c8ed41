// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/completion_service.h"

namespace platform {

namespace {

// Nothing needs setting up here; the count only keeps releases balanced per thread.
thread_local int t_initialisations = 0;

} // namespace

bool InitialiseCompletionService() {
    ++t_initialisations;
    return true;
}

void ReleaseCompletionService() {
    if (t_initialisations > 0)
        --t_initialisations;
}

} // namespace platform
