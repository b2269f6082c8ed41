#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the day our date-taken reader files each photo and clip under with the day
ExifTool's tags give, in three time zones, and prints a table of agreements, misses and
wrong days by format.

    scripts/compare_dates_with_exiftool.py BUILD_DIR FOLDER...

Every file under the folders is staged into one run (hard links, else copies, in a temporary
folder) and catalogued with `vellumtide-catalog --dry-run --date-taken`. Nothing is fetched:
gather the corpus yourself, for example from the test images of the source packages of
ExifTool, exiv2, libheif and Pillow (`apt-get source --download-only NAME`, then unpack). Needs
ExifTool (Debian's libimage-exiftool-perl).

The reference day of a file is the first of these tags ExifTool finds, in the order our reader
reads them: Exif DateTimeOriginal, IPTC DateCreated (or its XMP form), XMP CreateDate, Exif
CreateDate, XMP DateTimeOriginal and DateTimeDigitized; for clips the QuickTime Keys creation
date, then the movie header's CreateDate (UTC, taken in the zone), then the user data's date,
then XMP; for CRW the camera's DateTimeOriginal. A "miss" is a reference day our reader did
not find (the file went by its file time); a "wrong" is a day other than the reference, or a
day where ExifTool finds none.
"""
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta, timezone

ZONES = {"UTC": "UTC0", "Tokyo": "JST-9", "NewYork": "EST5EDT,M3.2.0,M11.1.0"}
STILL_TAGS = [
    ["ExifIFD:DateTimeOriginal", "IFD0:DateTimeOriginal"],
    ["IPTC:DateCreated", "XMP-photoshop:DateCreated"],
    ["XMP-xmp:CreateDate"],
    ["ExifIFD:CreateDate"],
    ["XMP-exif:DateTimeOriginal"],
    ["XMP-exif:DateTimeDigitized"],
]
CLIP_TAGS = [["Keys:CreationDate"]]
CLIP_LATER_TAGS = [["UserData:DateTimeOriginal", "ItemList:ContentCreateDate", "UserData:ContentCreateDate"],
                   ["XMP-xmp:CreateDate", "XMP-exif:DateTimeOriginal", "XMP-photoshop:DateCreated"]]
CLIP_TYPES = {"MOV", "MP4", "M4V", "M4A", "3GP", "3G2"}
DAY = re.compile(r"^(\d{4})[:-](\d\d)[:-](\d\d)")


def day_of(text):
    match = DAY.match(str(text))
    if not match or match.group(1) == "0000":
        return None
    year, month, day = (int(group) for group in match.groups())
    if year < 1800 or year > 3000:
        return None
    try:
        datetime(year, month, day)
    except ValueError:
        return None
    return "%04d%02d%02d" % (year, month, day)


def first_day(tags, groups):
    for names in groups:
        for name in names:
            if name in tags:
                found = day_of(tags[name])
                if found:
                    return found
    return None


def utc_day_in_zone(text, zone):
    match = re.match(r"^(\d{4}):(\d\d):(\d\d) (\d\d):(\d\d):(\d\d)", str(text))
    if not match or match.group(1) == "0000":
        return None
    utc = datetime(*(int(group) for group in match.groups()), tzinfo=timezone.utc)
    if utc.year < 1970:
        return None
    os.environ["TZ"] = zone
    import time
    time.tzset()
    local = time.localtime(utc.timestamp())
    return "%04d%02d%02d" % (local.tm_year, local.tm_mon, local.tm_mday)


def reference_day(tags, kind, zone):
    if kind in CLIP_TYPES:
        found = first_day(tags, CLIP_TAGS)
        if found:
            return found
        header = tags.get("QuickTime:CreateDate")
        if header:
            found = utc_day_in_zone(header, zone)
            if found:
                return found
        return first_day(tags, CLIP_LATER_TAGS)
    if kind == "CRW":
        return first_day(tags, [["CanonRaw:DateTimeOriginal"]])
    return first_day(tags, STILL_TAGS)


def our_days(catalog, card, first, zone):
    env = dict(os.environ, TZ=zone, LC_ALL="C")
    out = subprocess.run([catalog, "--first", first, "--mask", "*", "--output",
                          os.path.join(os.path.dirname(card), "out"), "--dry-run", "--date-taken"],
                         env=env, capture_output=True, text=True, check=False).stdout
    days = {}
    for line in out.splitlines():
        if "\t-> " not in line:
            continue
        name, target = line.split("\t-> ", 1)
        days[os.path.basename(name)] = None if target.endswith("(file time)") else target.split("/")[-1]
    return days


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    catalog = os.path.join(sys.argv[1], "cli", "vellumtide-catalog")
    stage = tempfile.mkdtemp(prefix="dates-corpus-")
    card = os.path.join(stage, "card", "D")
    os.makedirs(card)
    names = {}
    for folder in sys.argv[2:]:
        for root, _, files in os.walk(folder):
            for file in sorted(files):
                source = os.path.join(root, file)
                name = "%05d_%s" % (len(names), file)
                try:
                    os.link(source, os.path.join(card, name))
                except OSError:
                    shutil.copyfile(source, os.path.join(card, name))
                names[name] = source
    listing = subprocess.run(["exiftool", "-j", "-G1", "-a", "-s", "-time:all", "-FileType", "-q", "-q", card],
                             capture_output=True, text=True, check=False).stdout
    tags = {os.path.basename(entry["SourceFile"]): entry for entry in json.loads(listing or "[]")}
    first = os.path.join(card, sorted(names)[0])
    table = collections.defaultdict(collections.Counter)
    misses = []
    for zone_name, zone in ZONES.items():
        ours = our_days(catalog, card, first, zone)
        for name in sorted(names):
            entry = tags.get(name, {})
            kind = entry.get("File:FileType", "?")
            if kind == "?" or kind in {"TXT", "HTML", "XML", "JSON", "Perl script"}:
                continue
            reference = reference_day(entry, kind, zone)
            mine = ours.get(name)
            if reference is None and mine is None:
                continue
            outcome = "agree" if reference == mine else ("miss" if mine is None else "wrong")
            table[kind][outcome] += 1
            if outcome != "agree":
                misses.append((outcome, kind, zone_name, names[name], reference, mine))
    print("%-10s %6s %6s %6s   (file and zone pairs with a date on either side)" % ("format", "agree", "miss", "wrong"))
    for kind in sorted(table):
        print("%-10s %6d %6d %6d" % (kind, table[kind]["agree"], table[kind]["miss"], table[kind]["wrong"]))
    for miss in sorted(misses):
        print("%s %s %s %s: ExifTool %s, ours %s" % miss)
    shutil.rmtree(stage)


if __name__ == "__main__":
    main()
