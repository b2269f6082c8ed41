#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the window with a settings file of 100,000 catalogue rules against the same window with
# the default rules, in one run, and prints each ratio (many rules / default rules, lower is
# better) for the start-up, from the program's launch to the window ready with its lists
# filled, and for the closing, from the close to the program's exit, which saves the settings.
# Wall and CPU time side by side, first as the system schedules the program, then pinned to
# one processor with taskset (BENCH_CPU, by default the last one). Both files are in the form
# the program saves, and each closing must save the rules as they were loaded.
#
#   bench/compare_settings.sh BUILD_DIR
#
# The files go into a fresh folder under ${TMPDIR:-/tmp} and are removed at the end. Each side
# runs three times, alternating with the other, and its best time counts.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

readonly ROUNDS=3
readonly MANY_RULES=100000
readonly TARGET=3000
readonly CPU=${BENCH_CPU:-$(($(nproc) - 1))}

prepare_run "$@" -- bench_settings_window
program=$bench_dir/bench_settings_window

# The rules section as the file holds it.
rules_of() { awk '/^\[/ { inside = $0 == "[CatalogueRules]" } inside' "$1"; }

# save_as_the_program_does FILE: openings and closings of the window over FILE until the file
# has the form the program keeps it in: the second saves the rules section after the sections
# the first added.
save_as_the_program_does() {
    "$program" "$1" >/dev/null
    "$program" "$1" >/dev/null
}

# A file of many rules, typed in no order; the program's first save sorts and numbers them.
make_many_rules() {
    awk -v n="$MANY_RULES" 'BEGIN {
        print "[LastUsed]\nFileMask=*.jpg,*.mov\nOutput=/archive"
        print "[CatalogueRules]"
        for (i = 0; i < n; i++)
            printf "%03d=YYYY\\Trip %05d\\YYYY-MM-DD\n", i, (i * 7919) % n
        printf "CurrentRule=YYYY\\Trip %05d\\YYYY-MM-DD\n", 0
    }' >"$1"
    save_as_the_program_does "$1"
}

# time_window PINNING SIDE ROUND: one run over a fresh copy of SIDE's file, keeping the best
# start-up and closing of SIDE, wall and CPU, in start_wall_SIDE and so on.
time_window() {
    local pinning=$1 side=$2 round=$3 file=$work/$2.ini run=$work/Vellumtide.ini launched ended
    local command=("$program" "$run")
    [ "$pinning" = pinned ] && command=(taskset -c "$CPU" "${command[@]}")
    cp -- "$file" "$run"
    launched=${EPOCHREALTIME/./}
    run_ours "${command[@]}"
    ended=${EPOCHREALTIME/./}
    if [ "${result[rules]}" != "${expected_rules[$side]}" ]; then
        echo "$side: expected ${expected_rules[$side]} rules, got ${result[rules]}" >&2
        exit 1
    fi
    if [ "$(rules_of "$run")" != "$(rules_of "$file")" ]; then
        echo "$side: the closing did not save the rules it loaded" >&2
        exit 1
    fi
    keep_best "start_wall_$side" "$round" $(($(seconds_to_us "${result[ready_at]}") - launched))
    keep_best "start_cpu_$side" "$round" "$(seconds_to_us "${result[start_up_cpu_seconds]}")"
    keep_best "close_wall_$side" "$round" $((ended - $(seconds_to_us "${result[closing_at]}")))
    keep_best "close_cpu_$side" "$round" "$(seconds_to_us "${result[closing_cpu_seconds]}")"
}

ratio() { echo $((($1 * 1000 + $2 / 2) / $2)); }

settings_rows=()
all_met=1
# add_settings_row LABEL PHASE: the many-rules side against the default side, wall and CPU;
# the target holds for the wall time.
add_settings_row() {
    local wall_many=${2}_wall_many wall_default=${2}_wall_default
    local cpu_many=${2}_cpu_many cpu_default=${2}_cpu_default
    local wall_ratio cpu_ratio verdict=met
    wall_ratio=$(ratio "${!wall_many}" "${!wall_default}")
    cpu_ratio=$(ratio "${!cpu_many}" "${!cpu_default}")
    if ((wall_ratio > TARGET)); then
        verdict=MISSED
        all_met=0
    fi
    printf -v "settings_rows[${#settings_rows[@]}]" '%-28s %8s %8s %8s %8s %7s %7s %8s  %s' \
        "$1" "$(format_seconds "${!wall_many}")" "$(format_seconds "${!cpu_many}")" \
        "$(format_seconds "${!wall_default}")" "$(format_seconds "${!cpu_default}")" \
        "$(format_thousandths "$wall_ratio")" "$(format_thousandths "$cpu_ratio")" \
        "<= $(format_thousandths "$TARGET")" "$verdict"
}

declare -A expected_rules=([default]=8 [many]=$MANY_RULES)
echo "generating the settings files..."
# The default rules as the first closing without a file saves them.
save_as_the_program_does "$work/default.ini"
make_many_rules "$work/many.ini"

echo "Vellumtide's window with $MANY_RULES rules against the default rules" \
    "(QT_QPA_PLATFORM=$QT_QPA_PLATFORM, best of $ROUNDS runs each, pinned to processor $CPU)"
for pinning in unpinned pinned; do
    for ((round = 0; round < ROUNDS; round++)); do
        time_window "$pinning" many "$round"
        time_window "$pinning" default "$round"
    done
    add_settings_row "start-up, $pinning" start
    add_settings_row "closing, $pinning" close
done

echo
printf '%-28s %8s %8s %8s %8s %7s %7s %8s  %s\n' case "many s" "many cpu" "default" \
    "dflt cpu" "wall" "cpu" target result
printf '%s\n' "${settings_rows[@]}"
((all_met)) && echo "all settings targets met" || echo "some settings targets missed"
