#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows form (scripts/build-windows.sh, extra arguments to CMake) and runs the
# 64-bit tests under Wine through CTest, then real jobs with the Windows programs under Wine
# against the same jobs with the Linux programs: the command line's, its arguments and console
# outside the code page, and one through the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
scripts/install-deps.sh xvfb xauth openbox xdotool
windows_build=$PWD/build-windows-window
# One Wine prefix for every test, made before they start in parallel.
scripts/wine-run.sh "$windows_build" --init-prefix
# The window's tests show their windows on a virtual display, through Wine.
# A failed test still lets the comparisons below run, so that one run tells everything; the
# script fails at its end.
# They take turns on that display, which makes them the longest part of the run: with
# VELLUMTIDE_WINE_WINDOW_TESTS=0 they are left out (the window's real job below still runs).
ctest_selection=()
if [ "${VELLUMTIDE_WINE_WINDOW_TESTS:-1}" = 0 ]; then
    ctest_selection=(-LE window)
fi
# Now and then Wine fails to start a test program at all (it ends in a hundredth of a second with
# no output): a failed test gets one more start.
ctest_selection+=(--repeat until-pass:2)
tests_failed=0
xvfb-run -a -s '-screen 0 1280x900x24' bash -c \
    'VELLUMTIDE_WINE_DISPLAY=$DISPLAY ctest --preset windows-x86_64-window -j "$(nproc)" "$@"' \
    ctest "${ctest_selection[@]}" || tests_failed=1

# The Linux programs of the same tree, from the Linux build (CI has just made it, so this builds
# nothing), configured here when it is not, and only the two programs built.
linux_build=build
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake --preset default "$@" >/dev/null
fi
cmake --build "$linux_build" --target vellumtide-catalog vellumtide
tests/windows/catalog_job_under_wine.sh "$linux_build/cli/vellumtide-catalog" \
    "$windows_build/cli/vellumtide-catalog.exe" "$windows_build"
tests/windows/unicode_arguments_under_wine.sh "$linux_build/cli/vellumtide-catalog" \
    "$windows_build/cli/vellumtide-catalog.exe" "$windows_build"
tests/windows/window_job_under_wine.sh "$linux_build/app/vellumtide" \
    "$windows_build/app/vellumtide.exe" "$windows_build"
tests/windows/installer_under_wine.sh "$windows_build" dist
if [ $tests_failed -ne 0 ]; then
    echo "test-windows.sh: tests under Wine failed (build-windows-window/Testing/Temporary/LastTest.log)" >&2
    exit 1
fi
