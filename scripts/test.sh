#!/usr/bin/env bash
# Installs what is missing, builds into the folder given (default: build) and runs every
# test headless. Extra arguments go to CMake (for example -DVELLUMTIDE_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=${1:-build}
shift || true
scripts/build.sh "$build_dir" "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 -j "$(nproc)"
