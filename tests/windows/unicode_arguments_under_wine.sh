#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives the command line names, masks and rules outside any code page, to the Linux program and
# to the Windows program under Wine, each on its own copy of one tree, and fails unless both
# list the same dry run with the same exit status; once with standard output a pipe, once a
# console (a pseudo-terminal, which Wine makes the program's console):
#   unicode_arguments_under_wine.sh LINUX_PROGRAM WINDOWS_PROGRAM WINDOWS_BUILD_DIR
set -euo pipefail
linux_program=$1
windows_program=$2
windows_build_dir=$3
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
source "$(dirname "$0")/wine_runs.sh"
# A run that takes this long has hung: a dry run of a few files takes a second.
run_timeout=20

workspace=$(mktemp -d)
trap 'rm -rf "$workspace"' EXIT

make_tree() {
    local root=$1 file
    mkdir -p "$root/src/Été" "$root/src/日記"
    for file in Été/c.jpg Été/d.jpg 日記/日1.jpg 日記/日2.jpg 日記/x.jpg; do
        printf '%s\n' "$file" >"$root/src/$file"
        touch -d '2016-08-09 12:00 UTC' "$root/src/$file"
    done
}

# One case a line: its name, then its arguments, split at the spaces.
cases=(
    "a first file in a folder named Été|--first @/src/Été/c.jpg --output @/out"
    "the mask 日* selects its files alone|--first @/src/Été/c.jpg --mask 日* --output @/out"
    "the rule YYYY日 is a rule|--first @/src/日記/日1.jpg --rule YYYY日 --output @/out"
    "an output folder named 写真|--first @/src/日記/x.jpg --output @/写真"
)

# run_case SYSTEM CONSOLE NAME ARGUMENTS...: one dry run, its lines and status in the transcript.
run_case() {
    local system=$1 console=$2 name=$3
    shift 3
    local root=$workspace/$system status=0
    local arguments=("$@" --dry-run)
    if [ "$system" = windows ]; then
        windows_arguments "$root" "${arguments[@]}"
        local command=("$wine_run" "$windows_build_dir" "$windows_program" "${windows_arguments[@]}")
        if [ "$console" = console ]; then
            # script gives the program a terminal, and reports its status with -e.
            timeout -k 2 "$run_timeout" script -qec "$(printf '%q ' "${command[@]}")" /dev/null \
                </dev/null >"$workspace/out.txt" 2>&1 || status=$?
        else
            timeout -k 2 "$run_timeout" "${command[@]}" >"$workspace/out.txt" 2>&1 || status=$?
        fi
        if [ $status -eq 124 ]; then
            echo "unicode_arguments_under_wine.sh: \"$name\" hung under Wine" >&2
            exit 1
        fi
    else
        arguments=("${arguments[@]//@/$root}")
        "$linux_program" "${arguments[@]}" >"$workspace/out.txt" 2>&1 || status=$?
    fi
    {
        echo "== $name, $console: exit status $status"
        # Wine's console reports the prefix's first start on the terminal too, and a terminal
        # shows a tab as spaces.
        normalise_lines <"$workspace/out.txt" | grep -v '^wine: ' | sed -E 's/[[:blank:]]+/ /g'
    } >>"$workspace/$system.txt"
}

for system in linux windows; do
    make_tree "$workspace/$system"
    for console in pipe console; do
        for entry in "${cases[@]}"; do
            read -ra arguments <<<"${entry#*|}"
            run_case $system $console "${entry%%|*}" "${arguments[@]}"
        done
    done
done

if ! diff -u "$workspace/linux.txt" "$workspace/windows.txt"; then
    echo "unicode_arguments_under_wine.sh: the Windows program read or wrote a text otherwise" >&2
    exit 1
fi
cat "$workspace/linux.txt"
echo "Names, masks and rules outside the code page read and written alike on Linux and under Wine."
