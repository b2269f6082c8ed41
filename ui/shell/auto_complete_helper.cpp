// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/auto_complete_helper.h"

#include "platform/completion_service.h"

namespace shell {

// Pairs one initialisation of the completion service with at most one release, made only if the
// constructor's call returned true.
CAutoCompleteHelper::CAutoCompleteHelper()
    : m_bComInitialized(platform::InitialiseCompletionService()) {}

CAutoCompleteHelper::~CAutoCompleteHelper() {
    if (m_bComInitialized)
        platform::ReleaseCompletionService();
}

} // namespace shell
