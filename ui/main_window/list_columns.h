// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/resize/dialog_units.h"

class QTableView;

// The widths of the list's two columns for the dialog's font.
struct ListColumnWidths {
    int nFile = 0;
    // What the Output column leaves of the list's width beside the scroll bar: the File
    // column and a small gap.
    int nOutputSpare = 0;
};

ListColumnWidths ComputeListColumnWidths(const QTableView& list, const DialogBaseUnits& base);
