// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/window_placement.h"

#include <algorithm>

namespace {

// A start that keeps an extent within [areaStart, areaStart + areaLength), or at areaStart when
// the extent is longer than the area.
int StartOnArea(int start, int extent, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - extent));
}

} // namespace

QRect PlaceOuterRect(const QSize& outerSize, const std::optional<QPoint>& topLeft,
                     const QRect& area, const QSize& minimumOuterSize) {
    const QSize size = outerSize.boundedTo(area.size()).expandedTo(minimumOuterSize);
    const QPoint wanted = topLeft.value_or(QPoint(area.x() + (area.width() - size.width()) / 2,
                                                  area.y() + (area.height() - size.height()) / 2));
    return {QPoint(StartOnArea(wanted.x(), size.width(), area.x(), area.width()),
                   StartOnArea(wanted.y(), size.height(), area.y(), area.height())),
            size};
}
