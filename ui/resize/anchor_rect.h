// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The layout arithmetic of the resizable dialog: rectangles and sizes in, a rectangle out.
// Knows nothing of any window system.

inline constexpr unsigned ANCHOR_NONE = 0;
inline constexpr unsigned ANCHOR_STRETCH = 1;
inline constexpr unsigned ANCHOR_MOVE = 2;
inline constexpr unsigned ANCHOR_CENTER = 3;
inline constexpr unsigned ANCHOR_SCALE = 4;
inline constexpr unsigned ANCHOR_RATIO = 5;

inline constexpr unsigned EDGE_LEFT = 1;
inline constexpr unsigned EDGE_TOP = 2;
inline constexpr unsigned EDGE_RIGHT = 4;
inline constexpr unsigned EDGE_BOTTOM = 8;

// Right and bottom are exclusive.
struct AnchorRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const;
    std::int32_t Height() const;
    bool operator==(const AnchorRect&) const = default;
};

struct AnchorSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// One registered control. The four modes share one 32-bit word: left in bits 0-3, right in
// 4-7, top in 8-11, bottom in 12-15.
struct ControlAnchor {
    std::int32_t nID = 0;
    std::uint32_t nLeftMode : 4 = 0;
    std::uint32_t nRightMode : 4 = 0;
    std::uint32_t nTopMode : 4 = 0;
    std::uint32_t nBottomMode : 4 = 0;
    AnchorRect rcControl;
    double dXPosRatio = -1.0;
    double dXSizeRatio = -1.0;
    double dYPosRatio = -1.0;
    double dYSizeRatio = -1.0;
};

struct AnchorResult {
    AnchorRect rcNew;    // where the control goes
    bool bMove = false;  // false: leave the control alone
    AnchorRect rcStored; // the record's rectangle from now on
};

// The new place of one control after a size change: edges is the set of dragged edges
// (EDGE_...), the client sizes are the new one, the one at the last layout and the one at
// initialisation, rcLive the control's present rectangle in client coordinates.
AnchorResult ComputeAnchorRect(const ControlAnchor& anchor, unsigned edges, AnchorSize client,
                               AnchorSize prevClient, AnchorSize origClient,
                               const AnchorRect& rcLive);
