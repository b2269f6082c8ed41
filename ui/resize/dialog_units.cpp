// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/dialog_units.h"

#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace {

constexpr double kTemplateBaseUnitX = 6.0;

} // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average keeps its fraction: rounded to whole pixels it would clip the labels of a
    // font wider than the one the templates were drawn for.
    return {metrics.horizontalAdvance(letters) / static_cast<qreal>(letters.size()),
            static_cast<int>(std::ceil(metrics.height()))};
}

int DialogUnitsToPixelsX(const DialogBaseUnits& base, int dluX) {
    return static_cast<int>(std::lround(dluX * base.x / 4.0));
}

int DialogUnitsToPixelsY(const DialogBaseUnits& base, int dluY) {
    return static_cast<int>(std::lround(dluY * base.y / 8.0));
}

QRect MapDialogRect(const DialogBaseUnits& base, int x, int y, int cx, int cy) {
    return {DialogUnitsToPixelsX(base, x), DialogUnitsToPixelsY(base, y),
            DialogUnitsToPixelsX(base, cx), DialogUnitsToPixelsY(base, cy)};
}

int TemplatePixelsToPixelsX(const DialogBaseUnits& base, int nPixels) {
    return static_cast<int>(std::ceil(nPixels * base.x / kTemplateBaseUnitX));
}
