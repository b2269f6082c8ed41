#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds one of the presets of CMakePresets.json (default: default,
# into build/) and runs its tests headless. Extra arguments go to CMake (for example
# -DVELLUMTIDE_DATE_TAKEN=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset=default
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
    preset=$1
    shift
fi
scripts/build.sh "$preset" "$@"
ctest --preset "$preset" -j "$(nproc)"
