// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/anchor_rect.h"

#include <cmath>

namespace {

// Sums and differences wrap at 32 bits, as the layout has always computed them.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
    // Unsigned arithmetic wraps by definition where signed overflow would be undefined: INT32_MAX
    // plus 1 gives INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Sub32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Toward zero; a value with no 32-bit form (out of range, NaN) gives INT32_MIN, as the
// processor's own conversion does.
std::int32_t Trunc32(double value) {
    // Both bounds are exclusive, so 2147483647.9 still truncates to INT32_MAX. NaN fails both
    // comparisons and is caught by the negation. The test has to precede the cast, which is
    // undefined for such values.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<std::int32_t>(std::trunc(value));
}

struct AxisModes {
    unsigned nNearMode;
    unsigned nFarMode;
};

// One axis of the three client sizes and the ratios, so that ApplyAxis serves widths and heights
// alike.
struct AxisInput {
    std::int32_t nNew;  // client extent now
    std::int32_t nPrev; // at the last layout
    std::int32_t nOrig; // at initialisation
    double dPosRatio;
    double dSizeRatio;
};

bool IsScaling(unsigned mode) {
    return mode == ANCHOR_SCALE || mode == ANCHOR_RATIO;
}

// The near edge wins when both are dragged, unless its mode is ANCHOR_NONE. With left NONE and
// right MOVE, dragging the left edge alone gives NONE, and dragging both gives MOVE.
unsigned PickMode(AxisModes modes, bool bNearDragged, bool bFarDragged) {
    if (bNearDragged && modes.nNearMode != ANCHOR_NONE)
        return modes.nNearMode;
    if (bFarDragged)
        return modes.nFarMode;
    return ANCHOR_NONE;
}

// Applies one axis's mode to the near (left or top) and far (right or bottom) coordinates.
void ApplyAxis(unsigned mode, AxisModes modes, const AxisInput& in, std::int32_t liveNear,
               std::int32_t liveFar, std::int32_t& nNear, std::int32_t& nFar, bool& bKeep) {
    const std::int32_t delta = Sub32(in.nNew, in.nPrev);
    const std::int32_t deltaSinceOrig = Sub32(in.nNew, in.nOrig);
    switch (mode) {
    case ANCHOR_NONE:
        // A scaling control's stored rectangle does not follow it, so returning that one would
        // make the control jump back. The live coordinates keep it in place.
        if (IsScaling(modes.nNearMode) || IsScaling(modes.nFarMode)) {
            nNear = liveNear;
            nFar = liveFar;
            bKeep = false;
        }
        break;
    case ANCHOR_STRETCH:
        // From 400 to 420, the coordinates 10 and 110 become 10 and 130.
        nFar = Add32(nFar, delta);
        break;
    case ANCHOR_MOVE:
        nNear = Add32(nNear, delta);
        nFar = Add32(nFar, delta);
        break;
    case ANCHOR_CENTER: {
        const std::int32_t extent = Sub32(nFar, nNear);
        // The ratio places the control's middle: client 400, ratio 0.5 and extent 100 give 200 -
        // 50 = 150, and the far side follows at 250.
        nNear = Trunc32(in.nNew * in.dPosRatio - extent * 0.5);
        nFar = Add32(nNear, extent);
        break;
    }
    case ANCHOR_SCALE:
        // Scales from the stored rectangle and the original size, so rounding does not build up
        // over a drag: 10 and 110 at 400 become 15 and 165 at 600.
        nNear = Trunc32(static_cast<double>(nNear) * in.nNew / in.nOrig);
        nFar = Trunc32(static_cast<double>(nFar) * in.nNew / in.nOrig);
        bKeep = false;
        break;
    case ANCHOR_RATIO: {
        const std::int32_t start = nNear;
        const std::int32_t extent = Sub32(nFar, nNear);
        nNear = Add32(start, Trunc32(in.dPosRatio * deltaSinceOrig));
        // Truncates the full sum once, so the fractions of position and size can add up to a
        // pixel: 10 and 110, both ratios 0.5 and one pixel of growth give 10 and 111.
        nFar = Trunc32((extent + (start + in.dPosRatio * deltaSinceOrig)) +
                       in.dSizeRatio * deltaSinceOrig);
        bKeep = false;
        break;
    }
    // A four-bit mode can also hold 6 to 15; these leave the coordinates as they were.
    default:
        break;
    }
}

} // namespace

std::int32_t AnchorRect::Width() const {
    return Sub32(right, left);
}
std::int32_t AnchorRect::Height() const {
    return Sub32(bottom, top);
}

AnchorResult ComputeAnchorRect(const ControlAnchor& anchor, unsigned edges, AnchorSize client,
                               AnchorSize prevClient, AnchorSize origClient,
                               const AnchorRect& rcLive) {
    AnchorRect rc = anchor.rcControl;
    bool bKeep = true;

    const AxisModes horizontal{anchor.nLeftMode, anchor.nRightMode};
    const unsigned mh = PickMode(horizontal, (edges & EDGE_LEFT) != 0, (edges & EDGE_RIGHT) != 0);
    ApplyAxis(mh, horizontal,
              {client.cx, prevClient.cx, origClient.cx, anchor.dXPosRatio, anchor.dXSizeRatio},
              rcLive.left, rcLive.right, rc.left, rc.right, bKeep);

    const AxisModes vertical{anchor.nTopMode, anchor.nBottomMode};
    const unsigned mv = PickMode(vertical, (edges & EDGE_TOP) != 0, (edges & EDGE_BOTTOM) != 0);
    ApplyAxis(mv, vertical,
              {client.cy, prevClient.cy, origClient.cy, anchor.dYPosRatio, anchor.dYSizeRatio},
              rcLive.top, rcLive.bottom, rc.top, rc.bottom, bKeep);

    // A kept record matches the last placement, so it serves as the reference. Once either axis
    // clears bKeep, only the live rectangle tells whether the control has to move.
    const AnchorRect& reference = bKeep ? anchor.rcControl : rcLive;
    if (rc == reference)
        return {rc, false, anchor.rcControl};
    return {rc, true, bKeep ? rc : anchor.rcControl};
}
