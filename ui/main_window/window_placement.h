// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The outer rectangle, frame included, that a window of that outer size takes on a screen's
// available area: no larger than the area (but not below the minimum), at the given top-left
// or else centred, and moved as little as it takes to lie on the area, its title bar first.
QRect PlaceOuterRect(const QSize& outerSize, const std::optional<QPoint>& topLeft,
                     const QRect& area, const QSize& minimumOuterSize);
