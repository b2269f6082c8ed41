#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times Vellumtide's job by date taken against ExifTool filing the same photos by their
# DateTimeOriginal, and against our own job by file time, in one run; then the bytes that
# reading a 500 MB clip's date takes, for each kind of clip the reader knows.
#
#   bench/compare_date_taken.sh BUILD_DIR
#
# ExifTool (Debian's libimage-exiftool-perl, installed here when missing) is a peer for this
# comparison only. Each side runs three times, alternating, and its best time counts.
set -euo pipefail
export LC_ALL=C
# The photos' file times are their dates taken in UTC: see bench_make_photos.
export TZ=UTC0
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3
readonly PHOTOS=2000

prepare_run "$@" -- bench_copy_job bench_make_photos bench_date_taken_bytes

"$(dirname "$0")/../scripts/install-deps.sh" libimage-exiftool-perl

peer_date_taken() { exiftool -q -o . '-Directory<DateTimeOriginal' -d "$2/%Y/%Y%m%d" -r "$1"; }

# The files under the folder as "YEAR/YYYYMMDD/NAME", whichever of the two folder forms the
# job wrote, so that ours and the peer's trees compare line by line.
filed_photos() {
    (cd "$1" && find . -type f | sed -e 's|^\./||' -e 's|^\([0-9]*\)/\([0-9]*\)-\([0-9]*\)-|\1/\2\3|' | sort)
}

source_tree=$work/card
echo "generating $PHOTOS JPEGs dated over 2019..."
"$bench_dir/bench_make_photos" "$source_tree" "$PHOTOS"

out=$work/out
best_taken=0 best_file_time=0 best_peer=0
for ((round = 0; round < ROUNDS; round++)); do
    rm -rf -- "$out"
    sync
    run_ours "$bench_dir/bench_copy_job" "$source_tree" "$out" copy date-taken
    [ "${result[done]}" = "$PHOTOS" ] || { echo "date taken: ${result[done]} of $PHOTOS" >&2; exit 1; }
    keep_best_result best_taken "$round" seconds
    ours_tree=$(filed_photos "$out")

    rm -rf -- "$out"
    sync
    run_ours "$bench_dir/bench_copy_job" "$source_tree" "$out" copy
    [ "${result[done]}" = "$PHOTOS" ] || { echo "file time: ${result[done]} of $PHOTOS" >&2; exit 1; }
    keep_best_result best_file_time "$round" seconds
    if [ "$ours_tree" != "$(filed_photos "$out")" ]; then
        echo "by file time the photos went into other folders than by date taken" >&2
        exit 1
    fi

    rm -rf -- "$out"
    mkdir "$out"
    sync
    us=$(time_us peer_date_taken "$source_tree" "$out")
    keep_best best_peer "$round" "$us"
    if [ "$ours_tree" != "$(filed_photos "$out")" ]; then
        echo "ours and ExifTool filed the photos into different folders" >&2
        exit 1
    fi
done
days=$(cut -d/ -f1-2 <<<"$ours_tree" | sort -u | wc -l)

bytes=$("$bench_dir/bench_date_taken_bytes" "$work")

echo "Vellumtide by date taken, $PHOTOS JPEGs over $days days (best of $ROUNDS runs each)"
add_row "by date taken vs ExifTool" "$best_taken" "$best_peer" 40
add_row "by date taken vs by file time" "$best_taken" "$best_file_time" 1500
print_rows "ours s" "base s"
while read -r kind clip_bytes; do
    kind=${kind%_bytes}
    kind=${kind^^}
    verdict=met
    if ((clip_bytes > 1024 * 1024)); then
        verdict=MISSED
        all_met=0
    fi
    echo "bytes read for the date of a 500 MB $kind: $clip_bytes (target <= 1 MiB)  $verdict"
done <<<"$bytes"
((all_met)) && echo "all targets met" || echo "some targets missed"
