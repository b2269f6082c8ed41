// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/resize/anchor_rect.h"

// Edge codes of a drag of the frame.
inline constexpr int WMSZ_LEFT = 1;
inline constexpr int WMSZ_RIGHT = 2;
inline constexpr int WMSZ_TOP = 3;
inline constexpr int WMSZ_TOPLEFT = 4;
inline constexpr int WMSZ_TOPRIGHT = 5;
inline constexpr int WMSZ_BOTTOM = 6;
inline constexpr int WMSZ_BOTTOMLEFT = 7;
inline constexpr int WMSZ_BOTTOMRIGHT = 8;

// The edge code (WMSZ_..., 0 for none) of a size change, from which edges of the client area
// moved between the last size change and this one: the left or top edge when only it moved,
// otherwise the right or bottom edge when the width or height changed.
int SizingEdgeFromChange(const AnchorRect& rcPrev, const AnchorRect& rcNew);

// The set of dragged edges (EDGE_...) of an edge code; 0 for any code that names no drag.
unsigned EdgesOfSizingEdge(int nSizingEdge);
