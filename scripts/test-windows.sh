#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows form (scripts/build-windows.sh, extra arguments to CMake) and runs the
# real jobs with the Windows programs under Wine against the same jobs with the Linux programs
# (the command line's, its arguments and console outside the code page, one through the
# window) and the installer, then the 64-bit tests under Wine through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
scripts/install-deps.sh xvfb xauth openbox xdotool
windows_build=$PWD/build-windows-window
# One Wine prefix for every test, made before they start in parallel.
scripts/wine-run.sh "$windows_build" --init-prefix
# The real jobs come first: run after the Wine desktops below, the Linux window of the window's
# job did not show on its own display, which no run of the job alone showed.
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
# Now and then a window under Wine never shows (the same job passes when run again), so each
# job through a window gets one more run, as a failed test does below.
OnceMore() {
    "$@" && return
    echo "test-windows.sh: $1 failed; running it once more" >&2
    "$@"
}
OnceMore tests/windows/window_job_under_wine.sh "$linux_build/app/vellumtide" \
    "$windows_build/app/vellumtide.exe" "$windows_build"
OnceMore tests/windows/installer_under_wine.sh "$windows_build" dist
# The window's tests run side by side, each on a Wine desktop of its own, with one desktop for
# each test CTest runs at a time; the other tests share the prefix's one wineserver. The servers
# and displays stop when the tests end, or when this script ends on the way.
# A failed test still lets the script run to its end, so that one run tells everything.
# With VELLUMTIDE_WINE_WINDOW_TESTS=0 the window's tests are left out (the window's real job
# above still runs).
ctest_selection=()
if [ "${VELLUMTIDE_WINE_WINDOW_TESTS:-1}" = 0 ]; then
    ctest_selection=(-LE window)
fi
ctest_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# Now and then a window test's window is not made active on its fresh desktop (once in about a
# thousand): a failed test gets one more start.
ctest_selection+=(--repeat until-pass:2)
source scripts/wine-desktops.sh
trap 'wine_desktops_stop "$windows_build"' EXIT
wine_desktops_start "$windows_build" "$ctest_jobs"
tests_failed=0
ctest --preset windows-x86_64-window-desktops -j "$ctest_jobs" "${ctest_selection[@]}" ||
    tests_failed=1
wine_desktops_stop "$windows_build"
trap - EXIT

if [ $tests_failed -ne 0 ]; then
    echo "test-windows.sh: tests under Wine failed (build-windows-window/Testing/Temporary/LastTest.log)" >&2
    exit 1
fi
