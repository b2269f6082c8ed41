#pragma once

#include "engine/file_range.h"
#include "engine/file_range_cache.h"

#include <functional>
#include <optional>
#include <string_view>

// One change of a range box sets off a chain of list refreshes, one inside another: the
// program's own writes into the boxes notify at once, inside the call that writes. A
// CRefreshChain on the stack of each refresh, and of a handler that runs several, joins them:
// the first one made for a window (known by its cache) owns the chain, those made while it
// lives are its links. The chain reads the folders once for the same texts, and fills the rows
// once, when its owner goes. Nothing of it outlives the owner, so the next change of a box,
// which comes with another turn of the event loop, goes to the window's cache, which reuses
// what it read only where the folders show no change since.
class CRefreshChain {
public:
    explicit CRefreshChain(FileRangeCache& cache);
    // The owner runs the step given to FillRowsAtEnd.
    ~CRefreshChain();
    CRefreshChain(const CRefreshChain&) = delete;
    CRefreshChain& operator=(const CRefreshChain&) = delete;

    using FillRows = std::function<void(CRefreshChain& chain)>;
    // The step that fills the rows from the boxes as they stand when the chain ends.
    void FillRowsAtEnd(FillRows fillRows);

    // The folders listed for this first file and mask, read at most once in the chain.
    const FileRangeListing& ListingOf(std::u16string_view firstFile, std::u16string_view fileMask);
    // BuildFileRange of the texts, cut from the chain's listing when it holds one for the same
    // first file and mask, which it uses up.
    FileRange RangeOf(std::u16string_view firstFile, std::u16string_view lastFile,
                      std::u16string_view fileMask);

private:
    struct Chain {
        FileRangeCache* pCache = nullptr;
        // The chain of another window that this one runs inside.
        Chain* pOuter = nullptr;
        std::optional<FileRangeListing> listing;
        FillRows fillRows;
    };

    bool HasListing(std::u16string_view firstFile, std::u16string_view fileMask) const;

    // The chains running on this thread, innermost first: usually one, for one window.
    static thread_local Chain* s_pInnermostChain;

    Chain m_own;
    Chain* m_pChain;
};
