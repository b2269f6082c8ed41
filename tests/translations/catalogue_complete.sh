#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a catalogue lacks a finished translation of any text of the sources, or still
# holds a text the sources no longer have: the catalogue is brought up to date in a copy, as
# scripts/update-translations.sh would, and the copy is read.
#
#     catalogue_complete.sh LUPDATE CATALOGUE.ts SCRATCH_FOLDER
set -euo pipefail

lupdate=$1
catalogue=$2
scratch=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

mkdir -p "$scratch"
copy="$scratch/$(basename "$catalogue")"
cp "$catalogue" "$copy"
LUPDATE=$lupdate "$root/scripts/update-translations.sh" "$copy"

status=0
unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
if [ "$unfinished" -ne 0 ]; then
    echo "$(basename "$catalogue"): $unfinished texts without a finished translation:" >&2
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' >&2
    status=1
fi
before=$(grep -c '<message>' "$catalogue" || true)
after=$(grep -c '<message>' "$copy" || true)
if [ "$before" -gt "$after" ]; then
    echo "$(basename "$catalogue"): $((before - after)) texts the sources no longer have;" \
        "run scripts/update-translations.sh" >&2
    status=1
fi
exit $status
