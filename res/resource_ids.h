// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's ids, one header for the dialog templates and the code.

// Numbers of the program's dialog templates and strings, and the ids every dialog shares.
namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_VELLUMTIDE_DIALOG = 102;

} // namespace res

inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Ids of the main window's controls, its system-menu entry and its timer.
inline constexpr int IDC_PROGRESS = 1000;
inline constexpr int IDC_STATUS = 1001;
inline constexpr int IDC_OUTPUT_FOLDER = 1002;
inline constexpr int IDC_FIRST_FILE = 1003;
inline constexpr int IDC_LAST_FILE = 1004;
inline constexpr int IDC_FILE_LIST = 1005;
inline constexpr int IDC_FILE_MASK = 1008;
inline constexpr int IDC_CATALOGUE_RULE = 1010;
inline constexpr int IDC_OPERATION = 1011;
inline constexpr int IDC_COPY_FILES = 1012;
inline constexpr int IDC_MOVE_FILES = 1013;
inline constexpr int IDC_OVERWRITE = 1014;
inline constexpr int IDC_DATE_TAKEN = 1015;
inline constexpr int IDC_KEEP_BOTH = 1016;

inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

inline constexpr int TIMER_LOAD_SETTINGS = 1;
