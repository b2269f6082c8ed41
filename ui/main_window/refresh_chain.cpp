#include "ui/main_window/refresh_chain.h"

#include <utility>

thread_local CRefreshChain::Chain* CRefreshChain::s_pInnermostChain = nullptr;

CRefreshChain::CRefreshChain(FileRangeCache& cache) : m_pChain(nullptr) {
    for (Chain* chain = s_pInnermostChain; chain != nullptr; chain = chain->pOuter) {
        if (chain->pCache == &cache) {
            m_pChain = chain;
            return;
        }
    }
    m_own.pCache = &cache;
    m_own.pOuter = s_pInnermostChain;
    s_pInnermostChain = &m_own;
    m_pChain = &m_own;
}

CRefreshChain::~CRefreshChain() {
    if (m_pChain != &m_own)
        return;
    if (m_own.fillRows) {
        const FillRows fillRows = std::move(m_own.fillRows);
        fillRows(*this);
    }
    s_pInnermostChain = m_own.pOuter;
}

void CRefreshChain::FillRowsAtEnd(FillRows fillRows) {
    m_pChain->fillRows = std::move(fillRows);
}

bool CRefreshChain::HasListing(std::u16string_view firstFile, std::u16string_view fileMask) const {
    return m_pChain->listing && m_pChain->listing->strFirstFile == firstFile &&
           m_pChain->listing->strFileMask == fileMask;
}

const FileRangeListing& CRefreshChain::ListingOf(std::u16string_view firstFile,
                                                 std::u16string_view fileMask) {
    if (!HasListing(firstFile, fileMask))
        m_pChain->listing = m_pChain->pCache->List(firstFile, fileMask);
    return *m_pChain->listing;
}

FileRange CRefreshChain::RangeOf(std::u16string_view firstFile, std::u16string_view lastFile,
                                 std::u16string_view fileMask) {
    if (!HasListing(firstFile, fileMask))
        return m_pChain->pCache->Build(firstFile, lastFile, fileMask);
    FileRange range = SelectFileRange(std::move(*m_pChain->listing), lastFile);
    m_pChain->listing.reset();
    return range;
}
