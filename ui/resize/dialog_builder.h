// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/dialog_template.h"

#include <QDialog>
#include <vector>

struct DialogItem {
    int nID;
    QWidget* pWidget;
};

// Gives the dialog the template's caption, frame and size, and creates its controls in tab
// order, placed by the dialog font's units. Returns the controls in template order.
std::vector<DialogItem> BuildDialog(QDialog& dialog, const res::DialogTemplate& dialogTemplate);
