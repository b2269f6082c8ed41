#!/usr/bin/env bash
# Builds the Windows form (scripts/build-windows.sh, extra arguments to CMake) and runs the
# 64-bit tests under Wine through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
# One Wine prefix for every test, made before they start in parallel.
scripts/wine-run.sh "$PWD/build-windows" --init-prefix
# Now and then Wine 8 leaves a test program hanging at its start or end while others start and
# end beside it (a different one each time, however small); such a test runs again, up to
# twice, so that only a test that hangs every time fails.
ctest --test-dir build-windows --output-on-failure -j "$(nproc)" --repeat after-timeout:3
