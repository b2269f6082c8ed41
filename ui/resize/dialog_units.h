// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

// Dialog units to pixels, from the dialog font: a horizontal unit is a quarter of the
// average width of the 52 letters A-Z a-z, a vertical unit an eighth of the font's height.
struct DialogBaseUnits {
    double x = 0.0;
    int y = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);
int DialogUnitsToPixelsX(const DialogBaseUnits& base, int dluX);
int DialogUnitsToPixelsY(const DialogBaseUnits& base, int dluY);
QRect MapDialogRect(const DialogBaseUnits& base, int x, int y, int cx, int cy);

// A horizontal length given in pixels of the font the templates were drawn for ("MS Shell
// Dlg", 8 points, at 96 dpi: a base unit of 6 pixels), in pixels of this font. Rounded up, so
// that it holds at least the text it held there.
int TemplatePixelsToPixelsX(const DialogBaseUnits& base, int nPixels);
