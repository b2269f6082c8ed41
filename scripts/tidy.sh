#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (.clang-tidy at the root) over every C++ file of a finished build (default:
# build/), the window and the tests included, its findings as errors. It reads the build's own
# compile commands, so nothing is compiled a second time (scripts/tidy_plan.py says which files
# and how), and leaves out each file that passed before with the same inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source_root=$(pwd)
tidy_dir="$build/tidy"
mkdir -p "$tidy_dir"
# The keys of files found clean, kept across runs and clones like the compiler's cache; a key
# unused for a month goes.
cache=${VELLUMTIDE_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vellumtide-tidy}
mkdir -p "$cache"
find "$cache" -type f -mtime +30 -delete
export TIDY_DIR=$tidy_dir TIDY_CACHE=$cache
# shellcheck disable=SC2016 # the child shell expands its own arguments
python3 scripts/tidy_plan.py "$build" "$tidy_dir" "$source_root" "$cache" |
    xargs -0 -r -n 2 -P "$(nproc)" sh -c '
        clang-tidy -p "$TIDY_DIR" --quiet --warnings-as-errors="*" \
            --extra-arg=-Wno-unknown-warning-option "$1" || exit 1
        [ "$2" = - ] || : >"$TIDY_CACHE/$2"' sh 2>&1 |
    sed '/^[0-9]* warnings\? generated\.$/d'
