#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one small cataloguing job, step by step, with the Linux program and with the Windows
# program under Wine, each on its own copy of the same tree, and fails unless both give the
# same files on disk, the same output lines and the same exit statuses:
#   catalog_job_under_wine.sh LINUX_PROGRAM WINDOWS_PROGRAM WINDOWS_BUILD_DIR
# The Windows lines are read with "/" for "\", and a system's error code with its text counts
# as the outcome it stands for, since each system has its own codes and texts for it.
set -euo pipefail
linux_program=$1
windows_program=$2
windows_build_dir=$3
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
source "$(dirname "$0")/wine_runs.sh"
# A run that takes this long has hung, which fails the comparison: the job takes a second.
run_timeout=20

workspace=$(mktemp -d)
trap 'rm -rf "$workspace"' EXIT

# Two folders of photos and clips with their own times (noon UTC, so the same day in any
# time zone near it), a name outside ASCII, and a file the mask leaves out.
make_tree() {
    local root=$1
    mkdir -p "$root/src/d1" "$root/src/d2"
    printf 'first photo\n' >"$root/src/d1/IMG_0001.jpg"
    printf 'second photo\n' >"$root/src/d1/IMG_0002.jpg"
    printf 'a clip\n' >"$root/src/d2/MOV_0003.mov"
    printf 'summer\n' >"$root/src/d2/Été_0004.jpg"
    printf 'not a photo\n' >"$root/src/d2/notes.txt"
    touch -d '2013-05-04 12:00 UTC' "$root/src/d1/IMG_0001.jpg"
    touch -d '2013-05-05 12:00 UTC' "$root/src/d1/IMG_0002.jpg"
    touch -d '2014-01-02 12:00 UTC' "$root/src/d2/MOV_0003.mov"
    touch -d '2014-07-14 12:00 UTC' "$root/src/d2/Été_0004.jpg"
    touch -d '2015-03-03 12:00 UTC' "$root/src/d2/notes.txt"
}

# Everything under the root: each folder, and each file with its time and its contents.
list_tree() {
    local root=$1
    (cd "$root" && find . -mindepth 1 | LC_ALL=C sort | while read -r entry; do
        if [ -d "$entry" ]; then
            echo "folder $entry"
        else
            echo "file $entry $(stat -c %Y "$entry") $(cat "$entry")"
        fi
    done)
}

# run_step SYSTEM NAME ARGUMENTS...: one run of that system's program on its own tree, and what
# came of it in the transcript.
run_step() {
    local system=$1 name=$2
    shift 2
    local root=$workspace/$system status=0 index
    local arguments=("$@")
    if [ "$system" = windows ]; then
        windows_arguments "$root" "${arguments[@]}"
        timeout -k 2 "$run_timeout" "$wine_run" "$windows_build_dir" "$windows_program" \
            "${windows_arguments[@]}" >"$workspace/out.txt" 2>"$workspace/err.txt" || status=$?
        if [ $status -eq 124 ]; then
            echo "catalog_job_under_wine.sh: \"$name\" hung under Wine" >&2
            exit 1
        fi
    else
        for index in "${!arguments[@]}"; do
            arguments[index]=${arguments[index]//@/$root}
        done
        "$linux_program" "${arguments[@]}" >"$workspace/out.txt" 2>"$workspace/err.txt" ||
            status=$?
    fi
    {
        echo "== $name: exit status $status"
        normalise_lines <"$workspace/out.txt"
        list_tree "$root"
    } >>"$workspace/$system.txt"
}

for system in linux windows; do
    make_tree "$workspace/$system"
    first=@/src/d1/IMG_0001.jpg
    run_step $system "dry run" --first $first --output @/out --dry-run
    run_step $system "copy" --first $first --output @/out
    run_step $system "copy onto the copies" --first $first --output @/out
    printf 'first photo, edited\n' >"$workspace/$system/src/d1/IMG_0001.jpg"
    touch -d '2013-05-04 12:00 UTC' "$workspace/$system/src/d1/IMG_0001.jpg"
    run_step $system "copy with overwrite" --first $first --output @/out --overwrite
    printf 'second photo, edited\n' >"$workspace/$system/src/d1/IMG_0002.jpg"
    touch -d '2013-05-05 12:00 UTC' "$workspace/$system/src/d1/IMG_0002.jpg"
    run_step $system "move from the second file onto the copies" \
        --first @/src/d1/IMG_0002.jpg --output @/out --move
    run_step $system "move with overwrite" --first @/src/d1/IMG_0002.jpg --output @/out --move \
        --overwrite
    run_step $system "move the rest elsewhere" --first $first --output @/moved --move
done

if ! diff -u "$workspace/linux.txt" "$workspace/windows.txt"; then
    echo "catalog_job_under_wine.sh: the Windows program's job differs from the Linux one's" >&2
    exit 1
fi
cat "$workspace/linux.txt"

# Every build reads a clip's recording date: the Windows program, which has no exiv2, files a
# clip dated in its QuickTime keys (and a file time of another year) as the Linux one does.
write_keyed_clip() {
    printf '\0\0\0\x14ftypqt  \0\0\0\0qt  \0\0\0\x80moov\0\0\0\x78meta\0\0\0\x38keys' >"$1"
    printf '\0\0\0\0\0\0\0\x01\0\0\0\x28mdtacom.apple.quicktime.creationdate' >>"$1"
    printf '\0\0\0\x38ilst\0\0\0\x30\0\0\0\x01\0\0\0\x28data\0\0\0\x01\0\0\0\0' >>"$1"
    printf '2011-02-03T23:30:00-0800' >>"$1"
    touch -d '2015-03-03 12:00 UTC' "$1"
}
for system in linux windows; do
    mkdir -p "$workspace/clips-$system/d"
    write_keyed_clip "$workspace/clips-$system/d/CLIP_0001.mov"
done
linux_rows=$("$linux_program" --first "$workspace/clips-linux/d/CLIP_0001.mov" \
    --output "$workspace/clips-linux/out" --dry-run --date-taken)
windows_root="Z:${workspace//\//\\}\\clips-windows"
windows_rows=$(timeout -k 2 "$run_timeout" "$wine_run" "$windows_build_dir" "$windows_program" \
    --first "$windows_root\\d\\CLIP_0001.mov" --output "$windows_root\\out" --dry-run \
    --date-taken | normalise_lines)
if [ "$linux_rows" != "$windows_rows" ] || ! grep -q -- '-> 2011/20110203$' <<<"$windows_rows"; then
    echo "catalog_job_under_wine.sh: the clip by date taken went elsewhere:" >&2
    printf 'Linux:\n%s\nWindows:\n%s\n' "$linux_rows" "$windows_rows" >&2
    exit 1
fi
echo "Same job, same outcome on Linux and under Wine; the clip went by its date taken on both."
