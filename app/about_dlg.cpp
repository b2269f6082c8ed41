/*
 * Builds the about box from its dialog resource, leaving all else to CResizeDlg.
 */
#include "app/about_dlg.h"

#include "res/resource_ids.h"

CAboutDlg::CAboutDlg() : CResizeDlg(res::IDD_ABOUTBOX) {}
