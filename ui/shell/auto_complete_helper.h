// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace shell {

// Sets up the path completion service of the thread for the life of its owner; the owner
// switches completion on only when m_bComInitialized is true.
class CAutoCompleteHelper {
public:
    CAutoCompleteHelper();
    virtual ~CAutoCompleteHelper();
    CAutoCompleteHelper(const CAutoCompleteHelper&) = delete;
    CAutoCompleteHelper& operator=(const CAutoCompleteHelper&) = delete;

    bool m_bComInitialized;
};

} // namespace shell
