// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processor_binding.h"

#include <climits>
#include <windows.h>

namespace platform {

namespace {

// Ties the calling thread to one processor through its affinity mask, either for good or for the
// lifetime of a ProcessorBinding. The mask has one bit per processor, which bounds the numbers
// accepted. The destructor restores the mask of whichever thread runs it, so a binding must end on
// the thread that made it.
constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * CHAR_BIT);

// Returns the mask the thread had before, or 0 when the system refuses the new one.
DWORD_PTR SetCallingThreadMask(DWORD_PTR mask) {
    return SetThreadAffinityMask(GetCurrentThread(), mask);
}

} // namespace

bool BindCallingThreadForGood(int processor) {
    if (processor < 0 || processor >= kMaskBits)
        return false;
    // Processor 3 gives the mask 8.
    return SetCallingThreadMask(DWORD_PTR{1} << processor) != 0;
}

struct ProcessorBinding::EarlierProcessors {
    DWORD_PTR mask;
};

ProcessorBinding::ProcessorBinding() {
    const int processor = static_cast<int>(GetCurrentProcessorNumber());
    if (processor >= kMaskBits)
        return;
    const DWORD_PTR earlier = SetCallingThreadMask(DWORD_PTR{1} << processor);
    // When refused, m_pEarlier stays empty and the destructor leaves the thread alone.
    if (earlier == 0)
        return;
    m_pEarlier = std::make_unique<EarlierProcessors>(EarlierProcessors{earlier});
    m_nProcessor = processor;
}

ProcessorBinding::~ProcessorBinding() {
    if (m_pEarlier)
        SetCallingThreadMask(m_pEarlier->mask);
}

} // namespace platform
