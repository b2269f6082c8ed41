#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the command line's dry run of 100,000 files in 1,000 folders, which lists the run and
# reads every file's time, against find listing the same names (no times) and find printing
# each file's date with its name, each piped to sort. Wall and CPU time (user and system) of
# both sides, as they run and pinned to one processor with taskset.
#
#   bench/compare_dry_run.sh BUILD_DIR
#
# The dry run's lines go to /dev/null, as do the peers' sorted lines, so that the figures are
# of the listing and the times, not of a terminal or a pipe. Each side runs three times,
# alternating with the other, and its best wall time counts, with that run's CPU time.
set -euo pipefail
export LC_ALL=C
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

readonly ROUNDS=3
prepare_run "$@" --
catalog=$(catalog_program "$build_dir")

# 1,000 subfolders of 100 empty files each, numbered IMG_000001.JPG on through the tree, dated
# over DATES by the last digit of their number.
make_dry_run_tree() {
    local root=$1 s folder names=() i
    for ((s = 0; s < 1000; s++)); do
        printf -v folder '%s/Day%04d' "$root" $((s + 1))
        mkdir -p "$folder"
        names=()
        for ((i = 1; i <= 100; i++)); do
            printf -v "names[i]" 'IMG_%06d.JPG' $((s * 100 + i))
        done
        (cd "$folder" && touch -- "${names[@]}")
    done
    spread_dates "$root"
}

ours() { "$catalog" --first "$root/Day0001/IMG_000001.JPG" --output "$work/out" --dry-run; }
names_only() { find "$root" -mindepth 2 -maxdepth 2 | LC_ALL=C sort; }
names_and_dates() { find "$root" -mindepth 2 -maxdepth 2 -printf '%TY%Tm%Td %P\n' | LC_ALL=C sort -k2; }

root=$work/tree
echo "generating 1,000 x 100 files for the dry run..."
make_dry_run_tree "$root"
lines=$(ours | wc -l)
if [ "$lines" != 100001 ]; then
    echo "dry run: expected 100,000 files and the summary, got $lines lines" >&2
    exit 1
fi
echo "the dry run against find | sort (best of $ROUNDS; output to /dev/null; pinned: CPU $pin_cpu)"

timed_case "dry run vs find names | sort" ours names_only 1500
timed_case "dry run vs find dates | sort" ours names_and_dates 300
timed_case "pinned dry run vs find names | sort" ours names_only 1500 pinned
timed_case "pinned dry run vs find dates | sort" ours names_and_dates 300 pinned

echo
print_rows "ours s" "peer s"
((all_met)) || exit 1
