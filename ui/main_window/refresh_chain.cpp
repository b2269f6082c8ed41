// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/refresh_chain.h"

#include <utility>

// Nested refreshes find their window's chain through this per-thread list, whose nodes live inside
// the owning objects on the stack.
thread_local CRefreshChain::Chain* CRefreshChain::s_pInnermostChain = nullptr;

CRefreshChain::CRefreshChain(const void* pWindow) : m_pChain(nullptr) {
    for (Chain* chain = s_pInnermostChain; chain != nullptr; chain = chain->pOuter) {
        if (chain->pWindow == pWindow) {
            m_pChain = chain;
            return;
        }
    }
    m_own.pWindow = pWindow;
    m_own.pOuter = s_pInnermostChain;
    s_pInnermostChain = &m_own;
    m_pChain = &m_own;
}

CRefreshChain::~CRefreshChain() {
    if (m_pChain != &m_own)
        return;
    if (m_own.fillRows) {
        // Runs while the chain is still linked, so refreshes set off by the step join it and start
        // no second fill.
        const FillRows fillRows = std::move(m_own.fillRows);
        fillRows();
    }
    s_pInnermostChain = m_own.pOuter;
}

// A later call replaces the earlier step.
void CRefreshChain::FillRowsAtEnd(FillRows fillRows) {
    m_pChain->fillRows = std::move(fillRows);
}
