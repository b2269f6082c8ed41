#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing and builds the Windows form with MinGW-w64, the window included: the
# static Qt for each width first (scripts/build-qt-windows.sh, which reuses the cached one),
# then the windows-x86_64-window preset into build-windows-window/, both programs and every
# test (run under Wine, scripts/test-windows.sh), and the windows-i686-window preset into
# build-windows-i686-window/, both programs only, as nothing runs them here; last the installer
# and the portable archive of each into dist/ (scripts/package-windows.sh). Extra arguments go
# to CMake for both. The benchmarks are timed on Linux only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake ninja-build ccache g++-mingw-w64-x86-64-posix \
    g++-mingw-w64-i686-posix wine64 googletest libcli11-dev qt6-base-dev qt6-base-dev-tools \
    dpkg-dev imagemagick nsis zip
scripts/build-qt-windows.sh x86_64 i686
for width in x86_64 i686; do
    VELLUMTIDE_WINDOWS_QT_PREFIX=$(scripts/build-qt-windows.sh --prefix $width) \
        scripts/build.sh "windows-$width-window" "$@"
done
scripts/package-windows.sh
