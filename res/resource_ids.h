#pragma once

// Numbers of the program's dialog templates, strings, icons and bitmaps, and the ids every
// dialog shares.
namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_VELLUMTIDE_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_STATUS_IMAGES = 130;

} // namespace res

inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
