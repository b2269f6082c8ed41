#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (.clang-tidy at the root) over every C++ file of a finished build (default:
# build/), the window and the tests included, its findings as errors. It reads the build's own
# compile commands, so nothing is compiled a second time; only the precompiled headers the tests
# build are left out, since clang-tidy cannot read the compiler's, and the benchmarks and the
# files the build generates are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source_root=$(pwd)
tidy_dir="$build/tidy"
mkdir -p "$tidy_dir"
python3 - "$build/compile_commands.json" "$tidy_dir/compile_commands.json" "$source_root" <<'PY'
import json, shlex, sys

source, target, root = sys.argv[1], sys.argv[2], sys.argv[3] + "/"
checked = []
for entry in json.load(open(source)):
    path = entry["file"]
    relative = path[len(root):] if path.startswith(root) else None
    if relative is None or relative.startswith(("build", "bench/")):
        continue
    words = shlex.split(entry["command"])
    kept = []
    skip_next = False
    for index, word in enumerate(words):
        if skip_next:
            skip_next = False
            continue
        if word == "-Winvalid-pch":
            continue
        if word == "-include" and words[index + 1].endswith("cmake_pch.hxx"):
            skip_next = True
            continue
        kept.append(word)
    checked.append({"directory": entry["directory"], "file": path, "arguments": kept})
json.dump(checked, open(target, "w"), indent=1)
PY
python3 -c 'import json, sys; print("\0".join(e["file"] for e in json.load(open(sys.argv[1]))), end="")' \
    "$tidy_dir/compile_commands.json" |
    xargs -0 -r -n 1 -P "$(nproc)" clang-tidy -p "$tidy_dir" --quiet --warnings-as-errors='*' \
        --extra-arg=-Wno-unknown-warning-option 2>&1 |
    sed '/^[0-9]* warnings\? generated\.$/d'
