// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_dlg.h"

#include "res/resource_ids.h"
#include "ui/resize/app_icon.h"

namespace shell {

// A window without a parent has no icon of its own: the title bar would show the desktop's
// generic one.
CAboutDlg::CAboutDlg() : CResizeDlg(res::IDD_ABOUTBOX) {
    setWindowIcon(LoadAppIcon());
}

} // namespace shell
