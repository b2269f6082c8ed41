#include "ui/resize/sizing_edge.h"

#include <array>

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
        {0, 1, 2},
        {3, 4, 5},
        {6, 7, 8},
    }};
    const Side horizontal = MovedSide(rcPrev.left, rcPrev.right, rcNew.left, rcNew.right);
    const Side vertical = MovedSide(rcPrev.top, rcPrev.bottom, rcNew.top, rcNew.bottom);
    return kCodes[static_cast<int>(vertical)][static_cast<int>(horizontal)];
}

unsigned EdgesOfSizingEdge(int nSizingEdge) {
    switch (nSizingEdge) {
    case 1:
        return EDGE_LEFT;
    case 2:
        return EDGE_RIGHT;
    case 3:
        return EDGE_TOP;
    case 4:
        return EDGE_TOP | EDGE_LEFT;
    case 5:
        return EDGE_TOP | EDGE_RIGHT;
    case 6:
        return EDGE_BOTTOM;
    case 7:
        return EDGE_BOTTOM | EDGE_LEFT;
    case 8:
        return EDGE_BOTTOM | EDGE_RIGHT;
    default:
        return 0;
    }
}
