// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/resize/resize_dlg.h"

namespace shell {

// The About box: icon, version, notice and description, closed by OK.
class CAboutDlg : public CResizeDlg {
public:
    CAboutDlg();
};

} // namespace shell
