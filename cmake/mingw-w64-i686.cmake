# SPDX-License-Identifier: GPL-3.0-or-later
# The 32-bit Windows form, the one the program was first made for, built with Debian's
# MinGW-w64 compiler of the posix thread model. Built only: 64-bit Wine does not run it here.
set(VELLUMTIDE_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
