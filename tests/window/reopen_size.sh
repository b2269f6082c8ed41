#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens the window four times under a real window manager, each time from the settings the
# previous opening saved, and checks that it opens at the outer size and place it closed at,
# with its title bar on the screen. Run under Xvfb: reopen_size.sh PROGRAM.
# VELLUMTIDE_REOPEN_WIDTH and _HEIGHT, when set, are stored before the first opening.
set -euo pipefail

program=$(realpath "$1")
export QT_QPA_PLATFORM=xcb
# On one processor the window manager frames the window later, as a busy machine does: the
# program and the window manager share the first processor this script may use.
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
taskset -pc "$cpu" $$ >/dev/null
openings=4
work=$(mktemp -d)
wm_pid=
cleanup() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The settings file lives beside the program: a copy of it runs from the scratch folder.
cp "$program" "$work/vellumtide"
settings="$work/Vellumtide.ini"
if [ -n "${VELLUMTIDE_REOPEN_WIDTH:-}" ]; then
    printf '[WindowSize]\nWidth=%s\nHeight=%s\n' "$VELLUMTIDE_REOPEN_WIDTH" \
        "$VELLUMTIDE_REOPEN_HEIGHT" >"$settings"
fi

openbox --sm-disable &
wm_pid=$!
# The window manager is ready once it names its check window on the root (bounded wait).
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    xdotool sleep 0.05
done

read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# The frame's outer rectangle of a client window: the client's place on the root window and
# its size, with the frame extents the window manager gives it.
outer_of() {
    local id=$1 left right top bottom info x y width height
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

previous=
status=0
for opening in $(seq "$openings"); do
    "$work/vellumtide" &
    pid=$!
    id=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^Vellumtide$' | head -n 1)
    # The settings arrive once the window is shown; their last step ticks a radio button, and
    # the window's place settles after the window manager framed it.
    geometry=
    for _ in $(seq 200); do
        if xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
            current=$(outer_of "$id")
            if [ "$current" = "$geometry" ]; then
                break
            fi
            geometry=$current
        fi
        xdotool sleep 0.05
    done
    read -r x y width height <<<"$geometry"
    echo "opening $opening: outer ${width}x${height} at $x,$y on ${screen_width}x${screen_height}"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + width)) -gt "$screen_width" ] ||
        [ $((y + height)) -gt "$screen_height" ]; then
        echo "opening $opening: the frame, title bar included, is not all on the screen" >&2
        status=1
    fi
    if [ "$opening" -eq 1 ] && [ -n "${VELLUMTIDE_REOPEN_WIDTH:-}" ]; then
        wanted_width=$((VELLUMTIDE_REOPEN_WIDTH < screen_width ? VELLUMTIDE_REOPEN_WIDTH : screen_width))
        wanted_height=$((VELLUMTIDE_REOPEN_HEIGHT < screen_height ? VELLUMTIDE_REOPEN_HEIGHT : screen_height))
        if [ "$width $height" != "$wanted_width $wanted_height" ]; then
            echo "opening 1: opened at ${width}x${height}, stored as ${wanted_width}x${wanted_height}" >&2
            status=1
        fi
    fi
    if [ -n "$previous" ] && [ "$previous" != "$width $height $x $y" ]; then
        echo "opening $opening: opened at $width $height $x $y, closed at $previous" >&2
        status=1
    fi
    previous="$width $height $x $y"
    xdotool windowactivate --sync "$id" key --clearmodifiers Escape
    wait "$pid" || true
    stored=$(sed -n 's/^\(Width\|Height\|Left\|Top\)=//p' "$settings" | tr '\n' ' ')
    echo "closed: stored $stored"
    # The settings hold the outer rectangle in screen pixels, whatever the window's scale (to a
    # pixel: a scale of 1.5 rounds half pixels).
    read -r -a stored_values <<<"$stored"
    measured=("$width" "$height" "$x" "$y")
    for i in 0 1 2 3; do
        difference=$((${stored_values[i]:-0} - measured[i]))
        if [ "${#stored_values[@]}" -ne 4 ] || [ "${difference#-}" -gt 1 ]; then
            echo "opening $opening: stored $stored for an outer ${width}x${height} at $x,$y" >&2
            status=1
            break
        fi
    done
done
exit "$status"
