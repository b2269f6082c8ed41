#!/usr/bin/env bash
# Builds the Windows form (scripts/build-windows.sh, extra arguments to CMake) and runs the
# 64-bit tests under Wine through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh "$@"
# One Wine prefix for every test, made before they start in parallel.
scripts/wine-run.sh "$PWD/build-windows" wineboot --init
ctest --test-dir build-windows --output-on-failure --timeout 300 -j "$(nproc)"
