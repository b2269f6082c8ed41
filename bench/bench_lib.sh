# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the side-by-side timing scripts: tree generation, running our programs, and the
# table of ratios. Sourced, not run.

# prepare_run "$@" -- PROGRAM...: checks the script's one argument BUILD_DIR and that the
# named programs were built there, and makes the scratch folder $work, removed on exit.
# Sets build_dir, bench_dir and work.
# catalog_program BUILD_DIR: the command line of that build, or the script stops saying so.
catalog_program() {
    local program=$1/cli/vellumtide-catalog
    if [ ! -x "$program" ]; then
        echo "$program is missing: build the command line first" >&2
        exit 1
    fi
    echo "$program"
}

prepare_run() {
    if [ $# -lt 2 ] || [ "$2" != -- ]; then
        echo "usage: $0 BUILD_DIR" >&2
        exit 2
    fi
    build_dir=$(cd "$1" && pwd)
    bench_dir=$build_dir/bench
    shift 2
    local program
    for program in "$@"; do
        if [ ! -x "$bench_dir/$program" ]; then
            echo "$bench_dir/$program is missing: build the benchmarks first" >&2
            exit 1
        fi
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/vellumtide-bench.XXXXXX")
    work=$(cd "$work" && pwd)
    trap 'rm -rf -- "$work"' EXIT
    trap 'exit 130' INT TERM
}

# 100 subfolders of 1,000 empty files each, IMG_0001.JPG to IMG_1000.JPG, every third a .MOV.
make_range_tree() {
    local root=$1 names=() name extension i s folder
    for ((i = 1; i <= 1000; i++)); do
        extension=JPG
        ((i % 3 == 0)) && extension=MOV
        printf -v name 'IMG_%04d.%s' "$i" "$extension"
        names+=("$name")
    done
    for ((s = 1; s <= 100; s++)); do
        printf -v folder '%s/Day%03d' "$root" "$s"
        mkdir -p "$folder"
        (cd "$folder" && touch -- "${names[@]}")
    done
}

# Runs one of our programs and keeps its "key value" lines in result.
declare -A result
run_ours() {
    local output key value
    if ! output=$("$@"); then
        echo "failed: $*" >&2
        exit 1
    fi
    result=()
    while read -r key value; do
        result[$key]=$value
    done <<<"$output"
}

# Runs the command with its output discarded and prints its wall time in microseconds.
time_us() {
    local start=${EPOCHREALTIME/./}
    if ! "$@" >/dev/null; then
        echo "failed: $*" >&2
        return 1
    fi
    echo $((${EPOCHREALTIME/./} - start))
}

# duration_to_us 1m2.345s: a time as the shell's times prints it, in microseconds.
duration_to_us() {
    local minutes=${1%%m*} seconds=${1#*m} fraction
    seconds=${seconds%s}
    fraction=${seconds#*.}000000
    echo $(((10#$minutes * 60 + 10#${seconds%.*}) * 1000000 + 10#${fraction:0:6}))
}

# read_children_cpu_us NAME: NAME becomes the processor time, user and system, of every child
# this shell has waited for so far, in microseconds. The times builtin runs in this shell: a
# command substitution would report its own children instead.
read_children_cpu_us() {
    local user system
    times >"$work/times"
    { read -r _ && read -r user system; } <"$work/times"
    printf -v "$1" %s $(($(duration_to_us "$user") + $(duration_to_us "$system")))
}

# time_with_cpu COMMAND...: runs the command (a program or a shell function) with its output
# discarded; wall_us becomes its wall time and cpu_us its processor time and its children's.
time_with_cpu() {
    local cpu_before cpu_after start
    read_children_cpu_us cpu_before
    start=${EPOCHREALTIME/./}
    if ! "$@" >/dev/null; then
        echo "failed: $*" >&2
        exit 1
    fi
    wall_us=$((${EPOCHREALTIME/./} - start))
    read_children_cpu_us cpu_after
    cpu_us=$((cpu_after - cpu_before))
}

# timed_case LABEL OURS PEER TARGET_THOUSANDTHS [WRAPPER...]: runs the two commands (programs
# or shell functions) ROUNDS times, alternating, each under the wrapper when one is given
# (pinned), and adds a row of each side's best wall time with that run's CPU time.
timed_case() {
    local label=$1 ours=$2 peer=$3 target=$4 round
    shift 4
    local best_ours=0 ours_cpu=0 best_peer=0 peer_cpu=0
    for ((round = 0; round < ROUNDS; round++)); do
        time_with_cpu "$@" "$ours"
        if ((round == 0 || wall_us < best_ours)); then
            best_ours=$wall_us ours_cpu=$cpu_us
        fi
        time_with_cpu "$@" "$peer"
        if ((round == 0 || wall_us < best_peer)); then
            best_peer=$wall_us peer_cpu=$cpu_us
        fi
    done
    add_row "$label" "$best_ours" "$best_peer" "$target" "$ours_cpu" "$peer_cpu"
}

# The modification times the trees' files are spread over.
DATES=("2013-05-04 10:00" "2013-05-05 16:30" "2014-01-17 12:00" "2015-08-30 09:30"
    "2016-12-24 18:00")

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

# The one processor that pinned rows run both sides on: VELLUMTIDE_BENCH_CPU, else the last one.
pin_cpu=${VELLUMTIDE_BENCH_CPU:-$(($(nproc) - 1))}
# pinned COMMAND...: runs the command (a program or a shell function) and all it starts on
# that processor alone.
pinned() { (taskset -pc "$pin_cpu" "$BASHPID" >/dev/null && "$@"); }

# Seconds as our programs print them (six decimals) to microseconds.
seconds_to_us() { echo $((10#${1%.*} * 1000000 + 10#${1#*.})); }
format_seconds() { printf '%d.%04d' $(($1 / 1000000)) $(($1 % 1000000 / 100)); }
format_thousandths() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
smaller() { echo $(($1 < $2 ? $1 : $2)); }
# keep_best NAME ROUND US: NAME becomes US in round 0, afterwards the smaller of the two.
keep_best() {
    if (($2 == 0)); then
        printf -v "$1" %s "$3"
    else
        printf -v "$1" %s "$(smaller "${!1}" "$3")"
    fi
}
# keep_best_result NAME ROUND KEY: keep_best with the seconds our program printed as KEY.
keep_best_result() { keep_best "$1" "$2" "$(seconds_to_us "${result[$3]}")"; }

rows=()
all_met=1
ratio_of() { echo $((($1 * 1000 + $2 / 2) / ($2 > 0 ? $2 : 1))); }
target_text() { (($1 == 0)) && echo "-" || echo "<= $(format_thousandths "$1")"; }
# judge RATIO TARGET_THOUSANDTHS: counts a target (0 is none) and marks the row missed when the
# ratio is above it.
judge() {
    (($2 == 0)) && return
    targets=$((targets + 1))
    if (($1 > $2)); then
        verdict=MISSED
        all_met=0
    fi
}

# add_row LABEL OURS_US BASE_US TARGET [OURS_CPU_US BASE_CPU_US [CPU_TARGET]]: wall times and,
# where given, processor times (user and system) with their own target; a target of 0 is
# none, and a row without any is shown for information.
add_row() {
    local ratio cpu_ratio=0 cpu_target=${7:-0} verdict=met targets=0
    local ours_cpu="-" base_cpu="-" cpu_ratio_text="-"
    ratio=$(ratio_of "$2" "$3")
    judge "$ratio" "$4"
    if [ $# -ge 6 ]; then
        ours_cpu=$(format_seconds "$5")
        base_cpu=$(format_seconds "$6")
        cpu_ratio=$(ratio_of "$5" "$6")
        cpu_ratio_text=$(format_thousandths "$cpu_ratio")
        judge "$cpu_ratio" "$cpu_target"
    fi
    ((targets)) || verdict=info
    printf -v "rows[${#rows[@]}]" '%-46s %8s %8s %8s %8s %6s %6s %8s %8s  %s' "$1" \
        "$(format_seconds "$2")" "$ours_cpu" "$(format_seconds "$3")" "$base_cpu" \
        "$(format_thousandths "$ratio")" "$cpu_ratio_text" "$(target_text "$4")" \
        "$(target_text "$cpu_target")" "$verdict"
}

# print_rows OURS_HEADING BASE_HEADING
print_rows() {
    printf '%-46s %8s %8s %8s %8s %6s %6s %8s %8s  %s\n' case "$1" cpu "$2" cpu ratio cpu \
        target "cpu tgt" result
    printf '%s\n' "${rows[@]}"
}
