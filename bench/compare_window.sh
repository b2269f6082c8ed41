#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the window against the engine on the same generated trees, in one run, and prints
# each ratio (window / engine, lower is better): the file list refresh, a new first file and a
# keystroke in First Image File against BuildFileRange alone, and a job of 20,000 small files
# through the window's report path against bench_copy_job, whose reports are handled on the
# worker in each call: that row is what the window adds to the job, its hand-off of every report
# to its own thread among it.
# The window is drawn off screen unless QT_QPA_PLATFORM says otherwise (xcb under xvfb-run
# draws it on a real X server).
#
#   bench/compare_window.sh BUILD_DIR
#
# The trees go into a fresh folder under ${TMPDIR:-/tmp} and are removed at the end. Each
# side runs three times, alternating with the other, and its best time counts.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

readonly ROUNDS=3

prepare_run "$@" -- bench_file_list_refresh bench_first_file_keystroke bench_window_job \
    bench_copy_job

# 20 subfolders of 1,000 files of 4 KiB, numbered IMG_00001.JPG on through the tree.
make_small_tree() {
    local root=$1 s folder
    for ((s = 0; s < 20; s++)); do
        printf -v folder '%s/Day%03d' "$root" $((s + 1))
        mkdir -p "$folder"
        head -c $((1000 * 4096)) /dev/urandom |
            split -b 4096 -a 5 --numeric-suffixes=$((s * 1000 + 1)) --additional-suffix=.JPG - \
                "$folder/IMG_"
        touch -d "2013-05-0$((s % 5 + 1)) 12:00" -- "$folder"/*
    done
}

# expect_rows LABEL COUNT: stops the run when our program's last result listed another count.
expect_rows() {
    if [ "${result[entries]}" != "$2" ]; then
        echo "$1: expected $2 rows, got ${result[entries]}" >&2
        exit 1
    fi
}

refresh_case() {
    local root=$work/range round range=0 refresh=0 first=0 keystroke=0
    echo "generating 100 x 1,000 files for the file list..."
    make_range_tree "$root"
    for ((round = 0; round < ROUNDS; round++)); do
        run_ours "$bench_dir/bench_file_list_refresh" "$root" 3
        expect_rows "file list" 100000
        keep_best_result range "$round" range_seconds
        keep_best_result refresh "$round" refresh_seconds
        keep_best_result first "$round" first_file_seconds
    done
    add_row "list refresh vs BuildFileRange" "$refresh" "$range" 1300
    add_row "new first file vs BuildFileRange" "$first" "$range" 1200

    # A keystroke counts from the key event to the frame that paints the new list; the median
    # of ten keys against the median of the ten BuildFileRange timed between them.
    range=0
    for ((round = 0; round < ROUNDS; round++)); do
        run_ours "$bench_dir/bench_first_file_keystroke" "$root" 5
        expect_rows keystroke 100000
        keep_best_result range "$round" range_seconds
        keep_best_result keystroke "$round" keystroke_seconds
    done
    add_row "keystroke in first file vs BuildFileRange" "$keystroke" "$range" 1500
    rm -rf -- "$root"
}

job_case() {
    local source=$work/small out=$work/out round window=0 window_cpu=0 engine=0 engine_cpu=0
    echo "generating 20,000 x 4 KiB files for the job..."
    make_small_tree "$source"
    for ((round = 0; round < ROUNDS; round++)); do
        rm -rf -- "$out"
        sync
        run_ours "$bench_dir/bench_window_job" "$source" "$out" copy
        keep_best_result window "$round" seconds
        keep_best_result window_cpu "$round" cpu_seconds

        rm -rf -- "$out"
        sync
        run_ours "$bench_dir/bench_copy_job" "$source" "$out" copy
        if [ "${result[done]}" != 20000 ]; then
            echo "job: expected 20000 files, got ${result[done]}" >&2
            exit 1
        fi
        keep_best_result engine "$round" seconds
        keep_best_result engine_cpu "$round" cpu_seconds
    done
    add_row "window job vs bench_copy_job" "$window" "$engine" 1300 "$window_cpu" "$engine_cpu"
    rm -rf -- "$out" "$source"
}

echo "Vellumtide's window against its engine (QT_QPA_PLATFORM=$QT_QPA_PLATFORM, best of $ROUNDS runs each)"
refresh_case
job_case

echo
print_rows "window s" "engine s"
((all_met)) && echo "all window targets met" || echo "some window targets missed"
