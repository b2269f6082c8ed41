#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the command line's import of a card it has imported before (every file already there,
# read and compared with its copy, nothing written) against the first import of the same card
# into an empty output folder: 20,000 files of 4 KiB in 100 folders. Wall and CPU time (user
# and system) of both sides, as they run and pinned to one processor with taskset.
#
#   bench/compare_reimport.sh BUILD_DIR
#
# Lines go to /dev/null. Each side runs three times, alternating with the other, and its best
# wall time counts, with that run's CPU time. The first import's output is removed before each
# of its rounds, outside the time.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3
prepare_run "$@" --
catalog=$(catalog_program "$build_dir")

# 100 folders of 200 files of 4 KiB each, numbered on through the card as a camera numbers
# them (IMG_00000.JPG to IMG_19999.JPG), every file's bytes its own, dated over DATES.
make_card() {
    local root=$1 s folder
    for ((s = 1; s <= 100; s++)); do
        printf -v folder '%s/%03dCANON' "$root" $((s + 99))
        mkdir -p "$folder"
        head -c $((200 * 4096)) /dev/urandom |
            (cd "$folder" &&
                split -b 4096 -a 5 --numeric-suffixes=$(((s - 1) * 200)) --additional-suffix=.JPG \
                    - IMG_)
    done
    spread_dates "$root"
}

import_into() { "$catalog" --first "$card/100CANON/IMG_00000.JPG" --output "$1" --quiet; }
reimport() { import_into "$work/again"; }
first_import() { import_into "$work/first"; }

# reimport_case LABEL TARGET_THOUSANDTHS [pinned]: the best of ROUNDS for each side.
reimport_case() {
    local label=$1 target=$2 round
    shift 2
    local best_ours=0 ours_cpu=0 best_peer=0 peer_cpu=0
    for ((round = 0; round < ROUNDS; round++)); do
        time_with_cpu "$@" reimport
        if ((round == 0 || wall_us < best_ours)); then
            best_ours=$wall_us ours_cpu=$cpu_us
        fi
        rm -rf -- "$work/first"
        time_with_cpu "$@" first_import
        if ((round == 0 || wall_us < best_peer)); then
            best_peer=$wall_us peer_cpu=$cpu_us
        fi
    done
    add_row "$label" "$best_ours" "$best_peer" "$target" "$ours_cpu" "$peer_cpu"
}

card=$work/card
echo "generating 100 x 200 files of 4 KiB..."
make_card "$card"
first_import >/dev/null
cp -a -- "$work/first" "$work/again"
summary=$(reimport | tail -n 1)
if [ "$summary" != "0 files copied, 20000 skipped" ]; then
    echo "re-import: expected every file already there, got: $summary" >&2
    exit 1
fi
echo "a re-import against the first import (best of $ROUNDS; lines to /dev/null; pinned: CPU $pin_cpu)"

reimport_case "re-import vs first import" 1000
reimport_case "pinned re-import vs first import" 1000 pinned

echo
print_rows "ours s" "peer s"
