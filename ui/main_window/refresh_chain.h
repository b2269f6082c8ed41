// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// One change of a range box sets off a chain of list refreshes, one inside another: the
// program's own writes into the boxes notify at once, inside the call that writes. A
// CRefreshChain on the stack of each refresh, and of a handler that runs several, joins them:
// the first one made for a window owns the chain, those made while it lives are its links.
// The chain fills the rows once, when its owner goes, from the boxes as they stand then.
class CRefreshChain {
public:
    explicit CRefreshChain(const void* pWindow);
    // The owner runs the step given to FillRowsAtEnd.
    ~CRefreshChain();
    CRefreshChain(const CRefreshChain&) = delete;
    CRefreshChain& operator=(const CRefreshChain&) = delete;

    // Whether this one is the chain's owner, the first made for its window.
    bool OwnsChain() const { return m_pChain == &m_own; }

    using FillRows = std::function<void()>;
    // The step that fills the rows from the boxes as they stand when the chain ends.
    void FillRowsAtEnd(FillRows fillRows);

private:
    struct Chain {
        const void* pWindow = nullptr;
        // The chain of another window that this one runs inside.
        Chain* pOuter = nullptr;
        FillRows fillRows;
    };

    // The chains running on this thread, innermost first: usually one, for one window.
    static thread_local Chain* s_pInnermostChain;

    Chain m_own;
    Chain* m_pChain;
};
