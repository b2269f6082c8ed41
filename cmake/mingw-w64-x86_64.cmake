# SPDX-License-Identifier: GPL-3.0-or-later
# The 64-bit Windows form, built with Debian's MinGW-w64 compiler of the posix thread model (so
# that std::thread and std::latch work). Its tests run under Wine through CTest.
set(VELLUMTIDE_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE VELLUMTIDE_SOURCE_CMAKE_DIR)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLUMTIDE_SOURCE_CMAKE_DIR}/../scripts/wine-run.sh ${CMAKE_BINARY_DIR})
