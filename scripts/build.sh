#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one of the presets of CMakePresets.json (default: default, into build/),
# with any extra CMake options.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
    preset=$1
    shift
fi
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
