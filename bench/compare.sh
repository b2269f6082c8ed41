#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times Vellumtide's file range and cataloguing job against find, cp and mv on the same
# generated trees, in one run, and prints each ratio (ours / theirs, lower is better) of wall
# time and of processor time (user and system); the command-line program against cp and
# against the engine's job on the same tree; and, pinned to one processor for both sides, the
# command line and the window's job against cp, where the window's two threads, handing
# reports to each other, cannot hide what they cost.
#
# What each side measures: the engine's job (bench_copy_job) is the worker alone, its reports
# handled on its own thread in each call, as the command line handles them, so the copy and
# move rows set the job's file work against cp's or mv's single thread. The command line adds
# to that job its arguments, the file range and its output lines, and no thread hand-off. The
# window's job hands each report to the window's thread and waits for it to be shown.
#
#   [VELLUMTIDE_BENCH_CPU=N] bench/compare.sh BUILD_DIR
#
# The trees go into a fresh folder under ${TMPDIR:-/tmp}, so that the outputs share the
# filesystem of the sources, and are removed at the end. Each side runs three times,
# alternating with the other, and its best wall time and best processor time count; nothing is
# dropped from the caches. Pinned rows run on processor VELLUMTIDE_BENCH_CPU (the last one
# when unset): choose one that other work leaves alone.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3

prepare_run "$@" -- bench_file_range bench_copy_job

# FOLDERS subfolders of PER_FOLDER files of BYTES random bytes each, numbered IMG_00001.JPG on
# through the whole tree, so that no two files meet under one target name.
make_data_tree() {
    local root=$1 folders=$2 per_folder=$3 bytes=$4 s folder
    for ((s = 0; s < folders; s++)); do
        printf -v folder '%s/Day%03d' "$root" $((s + 1))
        mkdir -p "$folder"
        head -c $((per_folder * bytes)) /dev/urandom |
            split -b "$bytes" -a 5 --numeric-suffixes=$((s * per_folder + 1)) \
                --additional-suffix=.JPG - "$folder/IMG_"
    done
    spread_dates "$root"
}

peer_range() { find "$1" -mindepth 2 -maxdepth 2 -type f | LC_ALL=C sort; }
peer_copy() { (cd "$1" && cp -a -t "$2" -- */*); }
peer_move() { (cd "$1" && mv -t "$2" -- */*); }

# keep_best_measured WALL CPU ROUND: the best of the rounds of what time_with_cpu last found.
keep_best_measured() {
    keep_best "$1" "$3" "$wall_us"
    keep_best "$2" "$3" "$cpu_us"
}
# keep_best_ours WALL CPU ROUND: the same for the job our program last timed and printed.
keep_best_ours() {
    keep_best_result "$1" "$3" seconds
    keep_best_result "$2" "$3" cpu_seconds
}

expect_count() {
    if [ "$2" != "$3" ]; then
        echo "$1: expected $3 files, got $2" >&2
        exit 1
    fi
}

range_case() {
    local root=$work/range expected round ours=0 ours_cpu=0 peer=0 peer_cpu=0
    echo "generating 100 x 1,000 files for the file range..."
    make_range_tree "$root"
    spread_dates "$root"
    expected=$(peer_range "$root" | wc -l)
    peak_kib=0
    for ((round = 0; round < ROUNDS; round++)); do
        run_ours "$bench_dir/bench_file_range" "$root" 1
        expect_count "file range" "${result[entries]}" "$expected"
        keep_best_ours ours ours_cpu "$round"
        peak_kib=$((result[peak_kib] > peak_kib ? result[peak_kib] : peak_kib))
        time_with_cpu peer_range "$root"
        keep_best_measured peer peer_cpu "$round"
    done
    add_row "file range vs find | sort" "$ours" "$peer" 350 "$ours_cpu" "$peer_cpu"
    rm -rf -- "$root"
}

# Gives a move a fresh source: a tree of hard links to the pristine one, which a rename
# moves like any file and which costs no data to recreate. A copy reads the pristine tree.
fresh_source() {
    rm -rf -- "$2"
    cp -al -- "$1" "$2"
}

# job_case LABEL copy|move PRISTINE_TREE FILE_COUNT TARGET_THOUSANDTHS [CPU_TARGET]
job_case() {
    local label=$1 operation=$2 source=$3 count=$4 target=$5 cpu_target=${6:-0}
    local out=$work/out round ours=0 ours_cpu=0 peer=0 peer_cpu=0
    if [ "$operation" = move ]; then
        source=$work/moving
    fi
    for ((round = 0; round < ROUNDS; round++)); do
        [ "$operation" = move ] && fresh_source "$3" "$source"
        rm -rf -- "$out"
        sync
        run_ours "$bench_dir/bench_copy_job" "$source" "$out" "$operation"
        expect_count "$label" "${result[done]}" "$count"
        keep_best_ours ours ours_cpu "$round"

        [ "$operation" = move ] && fresh_source "$3" "$source"
        rm -rf -- "$out"
        mkdir "$out"
        sync
        time_with_cpu "peer_$operation" "$source" "$out"
        keep_best_measured peer peer_cpu "$round"
    done
    add_row "$label" "$ours" "$peer" "$target" "$ours_cpu" "$peer_cpu" "$cpu_target"
    rm -rf -- "$out" "$work/moving"
}

# run_catalog SOURCE OUT COUNT: the command-line program's copy of the tree, its lines going to
# a pipe; stops the run unless its last line counts every file copied.
run_catalog() {
    local last
    last=$("$build_dir/cli/vellumtide-catalog" --first "$1/Day001/IMG_00001.JPG" --output "$2" \
        --rule 'YYYY\YYYY-MM-DD' | tail -n 1)
    if [ "$last" != "$3 files copied, 0 skipped" ]; then
        echo "command line: expected $3 files copied, got: $last" >&2
        return 1
    fi
}

# fresh_out: an empty output folder, the last one's data written out first.
fresh_out() {
    rm -rf -- "$work/out"
    sync
}

# The command-line program's copy of the tree against cp and against the engine's job benchmark
# on the same tree (what the command adds to the job: the file range and the lines it writes,
# both sides handling their reports on the worker); then the command line and, when built,
# the window's job against cp, all pinned to one processor. Small sides, so more rounds than
# the others to let the best of each through.
command_line_case() {
    local source=$1 count=$2 out=$work/out round
    local cli=0 cli_cpu=0 engine=0 engine_cpu=0 peer=0 peer_cpu=0
    local pinned_cli=0 pinned_cli_cpu=0 pinned_peer=0 pinned_peer_cpu=0
    local pinned_window=0 pinned_window_cpu=0 window=0
    [ -x "$bench_dir/bench_window_job" ] && window=1
    for ((round = 0; round < 2 * ROUNDS; round++)); do
        fresh_out
        time_with_cpu run_catalog "$source" "$out" "$count"
        keep_best_measured cli cli_cpu "$round"

        fresh_out
        run_ours "$bench_dir/bench_copy_job" "$source" "$out" copy
        expect_count "engine job" "${result[done]}" "$count"
        keep_best_ours engine engine_cpu "$round"

        fresh_out
        mkdir "$out"
        time_with_cpu peer_copy "$source" "$out"
        keep_best_measured peer peer_cpu "$round"

        fresh_out
        time_with_cpu pinned run_catalog "$source" "$out" "$count"
        keep_best_measured pinned_cli pinned_cli_cpu "$round"

        fresh_out
        mkdir "$out"
        time_with_cpu pinned peer_copy "$source" "$out"
        keep_best_measured pinned_peer pinned_peer_cpu "$round"

        if ((window)); then
            fresh_out
            run_ours pinned "$bench_dir/bench_window_job" "$source" "$out" copy
            expect_count "window job" "${result[done]}" "$count"
            keep_best_ours pinned_window pinned_window_cpu "$round"
        fi
    done
    add_row "command line 20,000 x 4 KiB vs cp -a" "$cli" "$peer" 1100 "$cli_cpu" "$peer_cpu" 1300
    add_row "command line 20,000 x 4 KiB vs engine job" "$cli" "$engine" 1200 "$cli_cpu" \
        "$engine_cpu"
    add_row "pinned: command line 20,000 x 4 KiB vs cp -a" "$pinned_cli" "$pinned_peer" 1300 \
        "$pinned_cli_cpu" "$pinned_peer_cpu"
    if ((window)); then
        add_row "pinned: window job 20,000 x 4 KiB vs cp -a" "$pinned_window" "$pinned_peer" \
            1500 "$pinned_window_cpu" "$pinned_peer_cpu"
    fi
    rm -rf -- "$out"
}

# The command-line program's dry run of the tree, its lines going to a pipe: the write calls it
# makes to standard output, counted by strace, against one for every 4 KiB of lines.
dry_run_writes_case() {
    local source=$1 trace=$work/dry_run.trace bytes writes most
    bytes=$(strace -f -qq -o "$trace" -e trace=write "$build_dir/cli/vellumtide-catalog" \
        --first "$source/Day001/IMG_00001.JPG" --output "$work/out" --dry-run | wc -c)
    writes=$(grep -c 'write(1,' "$trace")
    most=$(((bytes + 4095) / 4096))
    writes_verdict=met
    if ((writes > most)); then
        writes_verdict=MISSED
        all_met=0
    fi
    writes_line="writes of a dry run of 20,000 files to a pipe: $writes for $bytes bytes"
    writes_line+=" (target at most $most)  $writes_verdict"
    rm -f -- "$trace"
}

build_type=unknown
while IFS= read -r line; do
    case $line in CMAKE_BUILD_TYPE:*) build_type=${line#*=} ;; esac
done <"$build_dir/CMakeCache.txt"
echo "Vellumtide against find, cp and mv (build type $build_type, best of $ROUNDS runs each," \
    "pinned rows on processor $pin_cpu)"
uptime

range_case

echo "generating 200 x 8 MiB and 20,000 x 4 KiB files for the jobs..."
make_data_tree "$work/large" 4 50 $((8 * 1024 * 1024))
make_data_tree "$work/small" 20 1000 4096
job_case "copy 200 x 8 MiB vs cp -a" copy "$work/large" 200 1100 1200
rm -rf -- "$work/large"
job_case "copy 20,000 x 4 KiB vs cp -a" copy "$work/small" 20000 1500
job_case "move 20,000 files vs mv" move "$work/small" 20000 1100
writes_line=
if [ -x "$build_dir/cli/vellumtide-catalog" ]; then
    command_line_case "$work/small" 20000
    if command -v strace >/dev/null; then
        dry_run_writes_case "$work/small"
    fi
fi

echo
print_rows "ours s" "peer s"
peak_verdict=met
if ((peak_kib >= 64 * 1024)); then
    peak_verdict=MISSED
    all_met=0
fi
echo "peak memory of the file range: $peak_kib KiB (target < $((64 * 1024)) KiB)  $peak_verdict"
[ -n "$writes_line" ] && echo "$writes_line"
((all_met)) && echo "all targets met" || echo "some targets missed"

# The window against the engine, when the window's benchmarks were built.
if [ -x "$bench_dir/bench_window_job" ] && [ -x "$bench_dir/bench_file_list_refresh" ]; then
    echo
    "$(dirname "${BASH_SOURCE[0]}")/compare_window.sh" "$build_dir"
fi
