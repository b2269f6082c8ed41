#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one job through the window, as a person would, with the Linux program and with the
# Windows program under Wine, each on its own copy of a small card's tree, and fails unless
# both leave the same files on disk: on a virtual display with a window manager, the first
# file and the output folder are typed into their boxes, the job is started with Enter on
# "Catalog Images", the default button, and once the files are in "Close" is clicked and its
# question answered.
#   window_job_under_wine.sh LINUX_WINDOW WINDOWS_WINDOW WINDOWS_BUILD_DIR
# Needs xvfb-run, openbox and xdotool.
set -euo pipefail
source "$(dirname "$0")/wine_runs.sh"
on_virtual_display "$0" "$@"
linux_window=$(realpath "$1")
windows_window=$(realpath "$2")
windows_build_dir=$(realpath "$3")
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
# Each wait below is for something that takes a second or two: this long means it never came.
wait_timeout=60

workspace=$(mktemp -d)
window_manager=
trap '[ -z "$window_manager" ] || kill "$window_manager"; rm -rf "$workspace"' EXIT
openbox >/dev/null 2>&1 &
window_manager=$!
unset QT_QPA_PLATFORM

# A camera card: two folders of photos and a clip, each with its own time (noon UTC), and a
# file that the default mask leaves out.
make_tree() {
    local root=$1
    mkdir -p "$root/DCIM/100CARD" "$root/DCIM/101CARD"
    printf 'first photo\n' >"$root/DCIM/100CARD/IMG_0001.jpg"
    printf 'second photo\n' >"$root/DCIM/100CARD/IMG_0002.jpg"
    printf 'a clip\n' >"$root/DCIM/101CARD/MOV_0003.mov"
    printf 'third photo\n' >"$root/DCIM/101CARD/IMG_0004.jpg"
    printf 'not a photo\n' >"$root/DCIM/101CARD/notes.txt"
    touch -d '2013-05-04 12:00 UTC' "$root/DCIM/100CARD/IMG_0001.jpg"
    touch -d '2013-05-05 12:00 UTC' "$root/DCIM/100CARD/IMG_0002.jpg"
    touch -d '2014-01-02 12:00 UTC' "$root/DCIM/101CARD/MOV_0003.mov"
    touch -d '2014-07-14 12:00 UTC' "$root/DCIM/101CARD/IMG_0004.jpg"
    touch -d '2015-03-03 12:00 UTC' "$root/DCIM/101CARD/notes.txt"
}

# Each folder and each file under the root, with its time and its contents.
list_tree() {
    (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while read -r entry; do
        if [ -d "$entry" ]; then
            echo "folder $entry"
        else
            echo "file $entry $(stat -c %Y "$entry") $(cat "$entry")"
        fi
    done)
}

# click WINDOW X Y: a click at a point of the window given in its template's dialog units (the
# template is 195 by 303), which scale with the window on either system.
click() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2 * WIDTH / 195)) $((Y + $3 * HEIGHT / 303)) click 1
}

# run_window SYSTEM: the job through that system's window, on its own tree. The program is
# copied beside the tree, so that its settings file, which it keeps beside itself, starts
# afresh.
run_window() {
    local system=$1
    local root=$workspace/$system
    make_tree "$root/card"
    mkdir -p "$root/program"
    local first=@/card/DCIM/100CARD/IMG_0001.jpg output=@/out
    if [ "$system" = windows ]; then
        cp "$windows_window" "$root/program/vellumtide.exe"
        windows_arguments "$root" "$first" "$output"
        first=${windows_arguments[0]} output=${windows_arguments[1]}
        VELLUMTIDE_WINE_DISPLAY=$DISPLAY "$wine_run" "$windows_build_dir" \
            "$root/program/vellumtide.exe" >"$workspace/$system.log" 2>&1 &
    else
        cp "$linux_window" "$root/program/vellumtide"
        first=${first//@/$root} output=${output//@/$root}
        "$root/program/vellumtide" >"$workspace/$system.log" 2>&1 &
    fi
    local program=$!
    local window
    window=$(timeout "$wait_timeout" xdotool search --sync --onlyvisible --name '^Vellumtide$' |
        head -n 1) || {
        echo "window_job_under_wine.sh: the $system window did not open:" >&2
        cat "$workspace/$system.log" >&2
        exit 1
    }
    xdotool windowactivate --sync "$window"
    # The settings load on the window's first tick; the boxes are typed into after it, from
    # the first file's box, which has the focus, down to the output folder's.
    xdotool key ctrl+a
    xdotool type --delay 20 "$first"
    xdotool key --delay 100 Tab Tab Tab ctrl+a
    xdotool type --delay 20 "$output"
    # Enter on "Catalog Images", the default button: a click would first close the
    # completion list that typing the folder opened.
    xdotool key Return
    # Four files to place; the job is over when they are all in and no temporary is left.
    if ! timeout "$wait_timeout" bash -c \
        'until [ "$(find "$0" -type f 2>/dev/null | wc -l)" -eq 4 ] &&
            [ -z "$(find "$0" -type f -name "*.tmp*" 2>/dev/null)" ]; do sleep 0.2; done' "$root/out"; then
        echo "window_job_under_wine.sh: the $system window's job did not place its files:" >&2
        find "$root" >&2
        cat "$workspace/$system.log" >&2
        exit 1
    fi
    # The middle of "Close", which after a finished job asks whether to close the program: Yes,
    # the question's default button, once it is there beside the window.
    click "$window" 167 289
    if ! timeout "$wait_timeout" bash -c \
        'until [ "$(xdotool search --onlyvisible --name "^Vellumtide$" | wc -l)" -ge 2 ]; do
            sleep 0.2
        done'; then
        echo "window_job_under_wine.sh: the $system window asked nothing on Close" >&2
        exit 1
    fi
    xdotool key Return
    if ! timeout "$wait_timeout" tail --pid="$program" -f /dev/null; then
        echo "window_job_under_wine.sh: the $system window did not close" >&2
        exit 1
    fi
    list_tree "$root/card" >"$workspace/$system.txt"
    list_tree "$root/out" >>"$workspace/$system.txt"
}

run_window linux
run_window windows
if ! diff -u "$workspace/linux.txt" "$workspace/windows.txt"; then
    echo "window_job_under_wine.sh: the Windows window's job differs from the Linux one's" >&2
    exit 1
fi
cat "$workspace/linux.txt"
echo "Same job through the window, same files on Linux and under Wine."
