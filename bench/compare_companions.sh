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
catalog=$(catalog_program "$build_dir")
peer_catalog=$catalog
peer_mask='*.jpg'
if [ -n "$base_build" ]; then
    peer_catalog=$(catalog_program "$(cd "$base_build" && pwd)")
    peer_mask='*.*'
fi

root=$work/card
echo "generating $PHOTOS JPEGs dated over 2019, each with an XMP sidecar..."
"$bench_dir/bench_make_photos" "$root" "$PHOTOS"
for folder in "$root"/*/; do
    (cd "$folder" && for photo in *.JPG; do
        printf '<x:xmpmeta xmlns:x="adobe:ns:meta/"/>\n' >"${photo%.JPG}.XMP"
    done && touch -d "2013-05-05 10:00" -- *.XMP)
done
# bench_make_photos names the first photo so.
first=$root/100CAMERA/IMG_00001.JPG

# catalog PROGRAM MASK [OPTIONS...]: one run by date taken into an output folder of its own,
# left for the scratch folder's removal so that no removal is timed.
catalog() {
    local program=$1 mask=$2
    shift 2
    "$program" --first "$first" --output "$(mktemp -d "$work/out.XXXXXX")" --mask "$mask" \
        --date-taken "$@"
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

peer_name=${base_build:+the base build}
peer_name=${peer_name:-the photos alone}
echo "by date taken with sidecars against $peer_name (best of $ROUNDS; pinned: CPU $pin_cpu)"
timed_case "dry run" ours_dry peer_dry 0
timed_case "copy" ours_copy peer_copy 0
timed_case "pinned dry run" ours_dry peer_dry 0 pinned
timed_case "pinned copy" ours_copy peer_copy 0 pinned

echo
print_rows "ours s" "peer s"
