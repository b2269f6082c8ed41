#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the command line by date taken over 2,000 JPEGs with an XMP sidecar beside each, which
# goes with its photo: the dry run and the copy, wall and CPU time (user and system), as they
# run and pinned to one processor with taskset.
#
#   bench/compare_companions.sh BUILD_DIR [BASE_BUILD_DIR]
#
# The peer is the command line of BASE_BUILD_DIR over the same tree when one is given (an
# older build, to see what grouping the companions costs), else the same program over the
# photos alone. Each side runs three times, alternating with the other, and its best wall time
# counts, with that run's CPU time.
set -euo pipefail
export LC_ALL=C
export TZ=UTC0
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3
readonly PHOTOS=2000
base_build=${2:-}
prepare_run "${1:-}" -- bench_make_photos
catalog=$build_dir/cli/vellumtide-catalog
peer_catalog=$catalog
peer_mask='*.jpg'
if [ -n "$base_build" ]; then
    peer_catalog=$(cd "$base_build" && pwd)/cli/vellumtide-catalog
    peer_mask='*.*'
fi
for program in "$catalog" "$peer_catalog"; do
    if [ ! -x "$program" ]; then
        echo "$program is missing: build the command line first" >&2
        exit 1
    fi
done

root=$work/card
echo "generating $PHOTOS JPEGs dated over 2019, each with an XMP sidecar..."
"$bench_dir/bench_make_photos" "$root" "$PHOTOS"
for folder in "$root"/*/; do
    (cd "$folder" && for photo in *.JPG; do
        printf '<x:xmpmeta xmlns:x="adobe:ns:meta/"/>\n' >"${photo%.JPG}.XMP"
    done && touch -d "2013-05-05 10:00" -- *.XMP)
done
first=$(find "$root" -name '*.JPG' | sort | head -n 1)
first=${first%.JPG}.XMP

# catalog PROGRAM MASK [OPTIONS...]: one run by date taken into a fresh output folder.
catalog() {
    local program=$1 mask=$2
    shift 2
    rm -rf -- "$work/out"
    "$program" --first "$first" --output "$work/out" --mask "$mask" --date-taken "$@"
}
ours_dry() { catalog "$catalog" '*.*' --dry-run; }
peer_dry() { catalog "$peer_catalog" "$peer_mask" --dry-run; }
ours_copy() { catalog "$catalog" '*.*'; }
peer_copy() { catalog "$peer_catalog" "$peer_mask"; }

lines=$(ours_dry | grep -c ' (with IMG_' || true)
if [ "$lines" != "$PHOTOS" ]; then
    echo "dry run: expected $PHOTOS sidecars with their photos, got $lines" >&2
    exit 1
fi

# companion_case LABEL OURS PEER TARGET_THOUSANDTHS [pinned]: the best of ROUNDS for each side.
companion_case() {
    local label=$1 ours=$2 peer=$3 target=$4 round
    shift 4
    local best_ours=0 ours_cpu=0 best_peer=0 peer_cpu=0
    for ((round = 0; round < ROUNDS; round++)); do
        sync
        time_with_cpu "$@" "$ours"
        if ((round == 0 || wall_us < best_ours)); then
            best_ours=$wall_us ours_cpu=$cpu_us
        fi
        sync
        time_with_cpu "$@" "$peer"
        if ((round == 0 || wall_us < best_peer)); then
            best_peer=$wall_us peer_cpu=$cpu_us
        fi
    done
    add_row "$label" "$best_ours" "$best_peer" "$target" "$ours_cpu" "$peer_cpu"
}

peer_name=${base_build:+the base build}
peer_name=${peer_name:-the photos alone}
echo "by date taken with sidecars against $peer_name (best of $ROUNDS; pinned: CPU $pin_cpu)"
companion_case "dry run" ours_dry peer_dry 0
companion_case "copy" ours_copy peer_copy 0
companion_case "pinned dry run" ours_dry peer_dry 0 pinned
companion_case "pinned copy" ours_copy peer_copy 0 pinned

echo
print_rows "ours s" "peer s"
