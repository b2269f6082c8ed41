// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/sizing_edge.h"

#include <array>
#include <cstddef>

namespace {

enum class Side { None, Near, Far };

// A drag of the near edge leaves the far one in place; any other change of the extent (the
// far edge dragged, or the whole frame moved as well) counts as the far edge.
Side MovedSide(std::int32_t prevNear, std::int32_t prevFar, std::int32_t newNear,
               std::int32_t newFar) {
    if (prevFar - prevNear == newFar - newNear)
        return Side::None;
    return prevFar == newFar ? Side::Near : Side::Far;
}

} // namespace

int SizingEdgeFromChange(const AnchorRect& rcPrev, const AnchorRect& rcNew) {
    // Rows: vertical side (none, top, bottom); columns: horizontal side (none, left, right).
    constexpr std::array<std::array<int, 3>, 3> kCodes{{
        {0, WMSZ_LEFT, WMSZ_RIGHT},
        {WMSZ_TOP, WMSZ_TOPLEFT, WMSZ_TOPRIGHT},
        {WMSZ_BOTTOM, WMSZ_BOTTOMLEFT, WMSZ_BOTTOMRIGHT},
    }};
    const Side horizontal = MovedSide(rcPrev.left, rcPrev.right, rcNew.left, rcNew.right);
    const Side vertical = MovedSide(rcPrev.top, rcPrev.bottom, rcNew.top, rcNew.bottom);
    return kCodes[static_cast<std::size_t>(vertical)][static_cast<std::size_t>(horizontal)];
}

unsigned EdgesOfSizingEdge(int nSizingEdge) {
    switch (nSizingEdge) {
    case WMSZ_LEFT:
        return EDGE_LEFT;
    case WMSZ_RIGHT:
        return EDGE_RIGHT;
    case WMSZ_TOP:
        return EDGE_TOP;
    case WMSZ_TOPLEFT:
        return EDGE_TOP | EDGE_LEFT;
    case WMSZ_TOPRIGHT:
        return EDGE_TOP | EDGE_RIGHT;
    case WMSZ_BOTTOM:
        return EDGE_BOTTOM;
    case WMSZ_BOTTOMLEFT:
        return EDGE_BOTTOM | EDGE_LEFT;
    case WMSZ_BOTTOMRIGHT:
        return EDGE_BOTTOM | EDGE_RIGHT;
    default:
        return 0;
    }
}
