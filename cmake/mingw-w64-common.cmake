# SPDX-License-Identifier: GPL-3.0-or-later
# What both MinGW-w64 toolchain files share; VELLUMTIDE_MINGW_TRIPLET names the target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VELLUMTIDE_MINGW_TRIPLET})

set(CMAKE_C_COMPILER ${VELLUMTIDE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLUMTIDE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLUMTIDE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELLUMTIDE_MINGW_TRIPLET})
# A Qt 6 built for Windows, for the window: its folder is searched as the target's own.
if(VELLUMTIDE_WINDOWS_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${VELLUMTIDE_WINDOWS_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks at the target's libraries alone: the host's .pc files would offer Linux
# libraries (exiv2, say) to the Windows build.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The C and C++ runtimes and winpthread linked in, so that each .exe runs by itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
