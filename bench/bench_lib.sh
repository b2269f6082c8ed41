# Shared by the side-by-side timing scripts: tree generation, running our programs, and the
# table of ratios. Sourced, not run.

# prepare_run "$@" -- PROGRAM...: checks the script's one argument BUILD_DIR and that the
# named programs were built there, and makes the scratch folder $work, removed on exit.
# Sets build_dir, bench_dir and work.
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
# add_row LABEL OURS_US BASE_US TARGET_THOUSANDTHS (0: no target, shown for information)
add_row() {
    local ratio=$((($2 * 1000 + $3 / 2) / $3)) verdict=met target="-"
    if (($4 == 0)); then
        verdict=info
    else
        target="<= $(format_thousandths "$4")"
        if ((ratio > $4)); then
            verdict=MISSED
            all_met=0
        fi
    fi
    printf -v "rows[${#rows[@]}]" '%-42s %9s %9s %7s %8s  %s' "$1" "$(format_seconds "$2")" \
        "$(format_seconds "$3")" "$(format_thousandths "$ratio")" "$target" "$verdict"
}

# print_rows OURS_HEADING BASE_HEADING
print_rows() {
    printf '%-42s %9s %9s %7s %8s  %s\n' case "$1" "$2" ratio target result
    printf '%s\n' "${rows[@]}"
}
