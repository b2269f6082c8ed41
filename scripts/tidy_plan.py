# SPDX-License-Identifier: GPL-3.0-or-later
"""What scripts/tidy.sh checks: writes clang-tidy's compile commands for a finished build and
prints, NUL-separated, each C++ file still to check with the key its clean result is kept under.

    tidy_plan.py BUILD_DIR TIDY_DIR SOURCE_ROOT CACHE_DIR

A file's key is a digest of everything its findings depend on: clang-tidy's version, the
checks, the file's compile command and the content of the file and of every header it
included in the build (from the build's own dependency records). A file whose key is in the
cache passed with exactly these inputs before and is left out; a file the build has no record
of is always checked. Only the precompiled headers the tests build are dropped from the
commands, since clang-tidy cannot read the compiler's; the benchmarks and the files the build
generates are not checked.
"""

import hashlib
import json
import os
import shlex
import subprocess
import sys


def tidy_command(words):
    kept = []
    skip_next = False
    for index, word in enumerate(words):
        if skip_next:
            skip_next = False
        elif word == "-Winvalid-pch":
            pass
        elif word == "-include" and words[index + 1].endswith("cmake_pch.hxx"):
            skip_next = True
        else:
            kept.append(word)
    return kept


def output_of(words):
    return words[words.index("-o") + 1] if "-o" in words else None


def recorded_dependencies(build):
    """Each object's inputs as the build last recorded them, relative to the build folder."""
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    dependencies = {}
    current = None
    for line in listing.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            name, _, state = line.partition(": ")
            current = [] if "(VALID)" in state else None
            if current is not None:
                dependencies[name] = current
        elif current is not None:
            current.append(line.strip())
    return dependencies


def main(build, tidy_dir, root, cache):
    root = os.path.abspath(root)
    base = hashlib.sha256()
    base.update(subprocess.run(["clang-tidy", "--version"], check=True,
                               capture_output=True).stdout)
    with open(os.path.join(root, ".clang-tidy"), "rb") as checks:
        base.update(checks.read())
    dependencies = recorded_dependencies(build)
    contents = {}

    def content_digest(path):
        if path not in contents:
            try:
                with open(path, "rb") as source:
                    contents[path] = hashlib.sha256(source.read()).hexdigest()
            except OSError:
                contents[path] = "missing"
        return contents[path]

    checked = []
    to_check = []
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = entry["file"]
        if os.path.relpath(path, root).startswith(("..", "build", "bench/")):
            continue
        words = tidy_command(shlex.split(entry["command"]))
        checked.append({"directory": entry["directory"], "file": path, "arguments": words})
        inputs = dependencies.get(output_of(words))
        if inputs is None:
            to_check.append((path, "-"))
            continue
        key = base.copy()
        # The path of the clone, and so of a build folder inside it, is left out, so that
        # another clone of the same sources finds its results.
        key.update(" ".join(words).replace(root, "@").encode())
        for name in sorted(inputs):
            full = os.path.normpath(os.path.join(entry["directory"], name))
            key.update(full.replace(root, "@").encode() + b"\0" + content_digest(full).encode())
        digest = key.hexdigest()
        known = os.path.join(cache, digest)
        if os.path.exists(known):
            os.utime(known)
        else:
            to_check.append((path, digest))
    with open(os.path.join(tidy_dir, "compile_commands.json"), "w") as target:
        json.dump(checked, target, indent=1)
    sys.stdout.write("".join(f"{path}\0{digest}\0" for path, digest in to_check))
    print(f"clang-tidy: {len(to_check)} of {len(checked)} files to check, the rest passed "
          "unchanged before", file=sys.stderr)


if __name__ == "__main__":
    main(*sys.argv[1:5])
