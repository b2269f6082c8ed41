#pragma once

#include "ui/resize/anchor_rect.h"

// The edge code (WMSZ_..., 0 for none) of a size change, from which edges of the client area
// moved between the last size change and this one: the left or top edge when only it moved,
// otherwise the right or bottom edge when the width or height changed.
int SizingEdgeFromChange(const AnchorRect& rcPrev, const AnchorRect& rcNew);

// The set of dragged edges (EDGE_...) of an edge code; 0 for any code that names no drag.
unsigned EdgesOfSizingEdge(int nSizingEdge);
