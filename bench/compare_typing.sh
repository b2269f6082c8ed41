#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a whole path typed into First Image File of the window, key by key, against one load of
# the same run (the path written into the box at once, as the settings load writes it), on a
# tree of 100,000 files: processor time (every thread of the process) and wall time, ratios
# typing / load, lower is better. Once as the system schedules it, once pinned to one
# processor with taskset (BENCH_CPU, by default the last one). The window is drawn off screen
# unless QT_QPA_PLATFORM says otherwise.
#
#   bench/compare_typing.sh BUILD_DIR
#
# The tree goes into a fresh folder under ${TMPDIR:-/tmp} and is removed at the end. Each side's
# best of three rounds counts.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

readonly ROUNDS=3
readonly CPU=${BENCH_CPU:-$(($(nproc) - 1))}
prepare_run "$@" -- bench_typed_path

# typing_case LABEL [COMMAND PREFIX...]: one run of the benchmark and its two rows.
typing_case() {
    local label=$1
    shift
    run_ours "$@" "$bench_dir/bench_typed_path" "$work/range" "$ROUNDS"
    expect_entries 100000
    add_row "typing, processor$label" "$(seconds_to_us "${result[typing_cpu_seconds]}")" \
        "$(seconds_to_us "${result[load_cpu_seconds]}")" 2000
    add_row "typing, wall$label" "$(seconds_to_us "${result[typing_wall_seconds]}")" \
        "$(seconds_to_us "${result[load_wall_seconds]}")" 0
    local line="typing's processor time$label: ${result[typing_folder_keys_cpu_seconds]} s"
    line+=" in the folders' part, ${result[typing_name_keys_cpu_seconds]} s in the file's name"
    line+=" (${result[name_keys]} keys, with the listing of the run and the pause after the last)"
    split+=("$line")
}

expect_entries() {
    if [ "${result[entries]}" != "$1" ]; then
        echo "typing: expected $1 rows, got ${result[entries]}" >&2
        exit 1
    fi
}

echo "A path typed into First Image File against one load" \
    "(QT_QPA_PLATFORM=$QT_QPA_PLATFORM, best of $ROUNDS rounds, pinned to processor $CPU)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "generating 100 x 1,000 files..."
make_range_tree "$work/range"
split=()
typing_case ""
typing_case ", pinned" taskset -c "$CPU"
echo "typed ${result[keys]} keys"
printf '%s\n' "${split[@]}"

echo
print_rows "typing s" "load s"
((all_met)) && echo "all typing targets met" || echo "some typing targets missed"
