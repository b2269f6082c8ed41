#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing and builds the Windows form with MinGW-w64 (the windows-x86_64 and
# windows-i686 presets): the 64-bit one into build-windows/, with its tests (run under Wine,
# scripts/test-windows.sh), and the 32-bit one into build-windows-i686/, the libraries and the
# program only, as nothing runs it here. Extra arguments go to CMake for both. The window needs
# a Qt 6 for Windows, which Debian does not package; the benchmarks are timed on Linux only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake ninja-build ccache g++-mingw-w64-x86-64-posix \
    g++-mingw-w64-i686-posix wine64 googletest libcli11-dev
scripts/build.sh windows-x86_64 "$@"
scripts/build.sh windows-i686 "$@"
