#!/usr/bin/env bash
# Times Vellumtide's file range and cataloguing job against find, cp and mv on the same
# generated trees, in one run, and prints each ratio (ours / theirs, lower is better); and the
# command-line program against the engine's job on the same tree.
#
#   bench/compare.sh BUILD_DIR
#
# The trees go into a fresh folder under ${TMPDIR:-/tmp}, so that the outputs share the
# filesystem of the sources, and are removed at the end. Each side runs three times,
# alternating with the other, and its best time counts; nothing is dropped from the caches.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3
readonly DATES=("2013-05-04 10:00" "2013-05-05 16:30" "2014-01-17 12:00" "2015-08-30 09:30"
    "2016-12-24 18:00")

prepare_run "$@" -- bench_file_range bench_copy_job

# Gives every file of the tree's subfolders one of DATES as its modification time, by the
# last digit of its number.
spread_dates() {
    local folder k
    for folder in "$1"/*/; do
        for k in 0 1 2 3 4; do
            touch -c -d "${DATES[k]}" -- "$folder"*["$k$((k + 5))"].*
        done
    done
}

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

expect_count() {
    if [ "$2" != "$3" ]; then
        echo "$1: expected $3 files, got $2" >&2
        exit 1
    fi
}

range_case() {
    local root=$work/range expected round best_ours=0 best_peer=0 us
    echo "generating 100 x 1,000 files for the file range..."
    make_range_tree "$root"
    spread_dates "$root"
    expected=$(peer_range "$root" | wc -l)
    peak_kib=0
    for ((round = 0; round < ROUNDS; round++)); do
        run_ours "$bench_dir/bench_file_range" "$root" 1
        expect_count "file range" "${result[entries]}" "$expected"
        keep_best_result best_ours "$round" seconds
        peak_kib=$((result[peak_kib] > peak_kib ? result[peak_kib] : peak_kib))
        us=$(time_us peer_range "$root")
        keep_best best_peer "$round" "$us"
    done
    add_row "file range vs find | sort" "$best_ours" "$best_peer" 350
    rm -rf -- "$root"
}

# Gives a move a fresh source: a tree of hard links to the pristine one, which a rename
# moves like any file and which costs no data to recreate. A copy reads the pristine tree.
fresh_source() {
    rm -rf -- "$2"
    cp -al -- "$1" "$2"
}

# job_case LABEL copy|move PRISTINE_TREE FILE_COUNT TARGET_THOUSANDTHS
job_case() {
    local label=$1 operation=$2 source=$3 count=$4 target=$5
    local out=$work/out round best_ours=0 best_peer=0 us
    if [ "$operation" = move ]; then
        source=$work/moving
    fi
    for ((round = 0; round < ROUNDS; round++)); do
        [ "$operation" = move ] && fresh_source "$3" "$source"
        rm -rf -- "$out"
        sync
        run_ours "$bench_dir/bench_copy_job" "$source" "$out" "$operation"
        expect_count "$label" "${result[done]}" "$count"
        keep_best_result best_ours "$round" seconds

        [ "$operation" = move ] && fresh_source "$3" "$source"
        rm -rf -- "$out"
        mkdir "$out"
        sync
        us=$(time_us "peer_$operation" "$source" "$out")
        keep_best best_peer "$round" "$us"
    done
    add_row "$label" "$best_ours" "$best_peer" "$target"
    rm -rf -- "$out" "$work/moving"
}

# The command-line program's copy of the tree, its lines going to a pipe, against the engine's
# job benchmark on the same tree: what the command adds to the job. Two small sides, so more
# rounds than the others to let the best of each through.
command_line_case() {
    local source=$1 count=$2 out=$work/out round best_ours=0 best_engine=0 start last
    local catalog=$build_dir/cli/vellumtide-catalog
    for ((round = 0; round < 2 * ROUNDS; round++)); do
        rm -rf -- "$out"
        sync
        start=${EPOCHREALTIME/./}
        last=$("$catalog" --first "$source/Day001/IMG_00001.JPG" --output "$out" \
            --rule 'YYYY\YYYY-MM-DD' | cat | tail -n 1)
        keep_best best_ours "$round" $((${EPOCHREALTIME/./} - start))
        if [ "$last" != "$count files copied, 0 skipped" ]; then
            echo "command line: expected $count files copied, got: $last" >&2
            exit 1
        fi

        rm -rf -- "$out"
        sync
        run_ours "$bench_dir/bench_copy_job" "$source" "$out" copy
        expect_count "engine job" "${result[done]}" "$count"
        keep_best_result best_engine "$round" seconds
    done
    add_row "command line 20,000 x 4 KiB vs engine job" "$best_ours" "$best_engine" 1200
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
echo "Vellumtide against find, cp and mv (build type $build_type, best of $ROUNDS runs each)"

range_case

echo "generating 200 x 8 MiB and 20,000 x 4 KiB files for the jobs..."
make_data_tree "$work/large" 4 50 $((8 * 1024 * 1024))
make_data_tree "$work/small" 20 1000 4096
job_case "copy 200 x 8 MiB vs cp -a" copy "$work/large" 200 1100
rm -rf -- "$work/large"
job_case "copy 20,000 x 4 KiB vs cp -a" copy "$work/small" 20000 1500
job_case "move 20,000 files vs mv" move "$work/small" 20000 1500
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
