#!/usr/bin/env bash
# Installs what is missing and builds the Windows form with MinGW-w64: the 64-bit one into
# build-windows/ (its tests run under Wine, scripts/test-windows.sh) and the 32-bit one into
# build-windows-i686/ (built only). Extra arguments go to CMake for both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
    wine64 googletest libcli11-dev
# The window needs a Qt 6 for Windows, which Debian does not package; the benchmarks are timed
# on Linux only.
options=(-DVELLUMTIDE_BUILD_GUI=OFF -DVELLUMTIDE_BUILD_BENCH=OFF)
scripts/build.sh build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    "${options[@]}" "$@"
scripts/build.sh build-windows-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
    "${options[@]}" "$@"
