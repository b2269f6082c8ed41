#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows form (scripts/build-windows.sh, extra arguments to CMake) and runs the
# 64-bit tests under Wine through CTest, then one real job with the Windows program under Wine
# against the same job with the Linux program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
# One Wine prefix for every test, made before they start in parallel.
scripts/wine-run.sh "$PWD/build-windows" --init-prefix
ctest --preset windows-x86_64 -j "$(nproc)"

# The Linux program of the same tree: from the Linux build when there is one (CI has just made
# it, so this builds nothing), else from the cli preset, the command line alone.
if [ -f build/CMakeCache.txt ]; then
    linux_build=build
    cmake --build "$linux_build" --target vellumtide-catalog
else
    linux_build=build-linux-cli
    scripts/build.sh cli "$@"
fi
tests/windows/catalog_job_under_wine.sh "$linux_build/cli/vellumtide-catalog" \
    build-windows/cli/vellumtide-catalog.exe "$PWD/build-windows"
