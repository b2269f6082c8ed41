#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the 64-bit installer of dist/ silently under Wine, in a copy of the build's Wine
# prefix, and checks what it leaves, then uninstalls it and checks that only what is not its
# own remains:
# - into Program Files: the files, the Start menu shortcut and the Add or Remove Programs entry
#   (the registry's 64-bit view) are there, the installed command line prints the version,
#   the installed window opens and closes, and the uninstaller removes every file it installed
#   and its registry key, keeping the settings file the window wrote, wherever that went;
# - into a chosen folder (/D=, a name outside the code page, in a folder that exists): the
#   command line runs from there, an update without /D= goes to the same folder, and the
#   uninstaller leaves nothing, the folder gone;
# - the portable archive, unpacked, holds one folder of both programs, the licence and the
#   README; its command line prints the version and its window keeps its settings beside it.
#   installer_under_wine.sh WINDOWS_BUILD_DIR DIST_DIR
# Needs xvfb-run, openbox and xdotool.
set -euo pipefail
source "$(dirname "$0")/wine_runs.sh"
on_virtual_display "$0" "$@"
windows_build_dir=$(realpath "$1")
dist_dir=$(realpath "$2")
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
# Each wait below is for something that takes a second or two: this long means it never came.
wait_timeout=60

fail() {
    echo "installer_under_wine.sh: $*" >&2
    exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_build_dir/CMakeCache.txt")
setup=$dist_dir/vellumtide-$version-win64-setup.exe
portable=$dist_dir/vellumtide-$version-win64.zip
for package in "$setup" "$portable"; do
    [ -f "$package" ] || fail "$package is missing (scripts/package-windows.sh)"
done

workspace=$(mktemp -d)
window_manager=
# Wine's own processes of the copy end before it goes, whatever ended the test.
trap '[ -z "$window_manager" ] || kill "$window_manager"
    "$wine_run" "$workspace" wineboot --kill >/dev/null 2>&1
    rm -rf "$workspace"' EXIT
openbox >/dev/null 2>&1 &
window_manager=$!
unset QT_QPA_PLATFORM
# Every program of the prefix on the virtual display: the first one starts Wine's desktop
# process, which the window needs to have the display too.
export VELLUMTIDE_WINE_DISPLAY=$DISPLAY
# No menu entries on this machine's desktop for the shortcuts made in the prefix.
export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=

# The build's prefix, set up and settled, copied: what the installer does stays in the copy,
# which wine-run.sh finds as the workspace's own.
"$wine_run" "$windows_build_dir" --init-prefix
cp -a "$windows_build_dir/wine-prefix" "$workspace/wine-prefix"
drive=$workspace/wine-prefix/drive_c

wine() {
    "$wine_run" "$workspace" "$@"
}
# Every program started in the prefix has ended: the uninstaller's copy of itself, which does
# the work after the uninstaller has ended (the installer and the programs end with their work).
settle() {
    timeout "$wait_timeout" "$wine_run" "$workspace" --init-prefix >/dev/null ||
        fail "the prefix did not settle"
}
# Every folder and file of drive C:, but the uninstaller's copy of itself in the temporary
# folder, which it removes as it ends or, under Wine now and then, leaves for Windows to remove
# at its next start.
list_drive() {
    find "$drive" | LC_ALL=C sort | grep -v -E '/users/[^/]+/Temp/~nsu[^/]*\.tmp(/|$)'
}
# expect_files FOLDER NAMES: the folder holds these files and nothing else, the names in the C
# locale's order.
expect_files() {
    local listed
    [ -d "$1" ] || fail "$1 is not there"
    listed=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | paste -s -d ' ')
    [ "$listed" = "$2" ] || fail "$1 holds '$listed', not '$2'"
}
programs="COPYING.txt README.txt vellumtide-catalog.exe vellumtide.exe"
installed_files="COPYING.txt README.txt uninstall.exe vellumtide-catalog.exe vellumtide.exe"
# expect_version PROGRAM: the command line there prints the project's version.
expect_version() {
    local printed
    printed=$(timeout "$wait_timeout" "$wine_run" "$workspace" "$1" --version | tr -d '\r' |
        head -n 1) || fail "$1 --version failed"
    [ "$printed" = "vellumtide-catalog $version" ] ||
        fail "$1 --version printed '$printed', not 'vellumtide-catalog $version'"
}
# open_and_close_window PROGRAM: the window opens on the virtual display and closes on Alt+F4.
open_and_close_window() {
    "$wine_run" "$workspace" "$1" >"$workspace/window.log" 2>&1 &
    local program=$! window
    window=$(timeout "$wait_timeout" xdotool search --sync --onlyvisible --name '^Vellumtide$' |
        head -n 1) || fail "the window $1 did not open: $(cat "$workspace/window.log")"
    xdotool windowfocus --sync "$window" key alt+F4
    timeout "$wait_timeout" tail --pid="$program" -f /dev/null || fail "the window $1 did not close"
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellumtide'
registry_value() {
    wine reg query "$uninstall_key" /reg:64 /v "$1" | tr -d '\r' |
        sed -n -E "s/^ +$1 +REG_[A-Z_]+ +//p"
}
expect_no_uninstall_entry() {
    if wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; then
        fail "the uninstall left its registry key"
    fi
}

# Into Program Files.
list_drive >"$workspace/before.txt"
wine "$setup" /S || fail "the installer failed"
folder=$drive/Program\ Files/Vellumtide
expect_files "$folder" "$installed_files"
[ ! -e "$drive/Program Files (x86)/Vellumtide" ] || fail "the 64-bit programs went to Program Files (x86)"
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Vellumtide.lnk
[ -f "$shortcut" ] || fail "no Start menu shortcut"
grep -q -a -F 'C:\Program Files\Vellumtide\vellumtide.exe' "$shortcut" ||
    fail "the shortcut does not start the installed window"
for entry in "DisplayName=Vellumtide" "DisplayVersion=$version" \
    'DisplayIcon=C:\Program Files\Vellumtide\vellumtide.exe,0' \
    'UninstallString="C:\Program Files\Vellumtide\uninstall.exe"'; do
    value=$(registry_value "${entry%%=*}")
    [ "$value" = "${entry#*=}" ] ||
        fail "the uninstall entry's ${entry%%=*} is '$value', not '${entry#*=}'"
done
if wine reg query "$uninstall_key" /reg:32 >/dev/null 2>&1; then
    fail "the uninstall entry is in the registry's 32-bit view"
fi
expect_version 'C:\Program Files\Vellumtide\vellumtide-catalog.exe'
open_and_close_window 'C:\Program Files\Vellumtide\vellumtide.exe'
settings=$(list_drive | comm -13 "$workspace/before.txt" - | grep '/Vellumtide\.ini$') ||
    fail "the window wrote no settings file"
echo "The installed window kept its settings in ${settings#"$drive"/}"

wine 'C:\Program Files\Vellumtide\uninstall.exe' /S || fail "the uninstaller failed"
settle
# What is new since the install is the settings file alone, in its folder (the installed one
# stays for the file's sake when it holds it).
printf '%s\n' "${settings%/*}" "$settings" | cat - "$workspace/before.txt" | LC_ALL=C sort \
    >"$workspace/expected.txt"
list_drive | diff -u "$workspace/expected.txt" - ||
    fail "the uninstall left more than the settings file (+) or took something (-)"
expect_no_uninstall_entry
rm -rf "$folder" "${settings%/*}"

# Into a folder the user chose, below one of theirs.
mkdir -p "$drive/Tools"
list_drive >"$workspace/before.txt"
# Wine quotes an argument with a space, and the installer takes /D= unquoted only.
wine "$setup" /S '/D=C:\Tools\Vellümtide' || fail "the installer failed"
expect_files "$drive/Tools/Vellümtide" "$installed_files"
expect_version 'C:\Tools\Vellümtide\vellumtide-catalog.exe'
# An update without /D= goes where the installed programs are.
wine "$setup" /S || fail "the update failed"
[ ! -e "$folder" ] || fail "the update went to Program Files, not to the installed folder"
expect_files "$drive/Tools/Vellümtide" "$installed_files"
wine 'C:\Tools\Vellümtide\uninstall.exe' /S || fail "the uninstaller failed"
settle
list_drive | diff -u "$workspace/before.txt" - ||
    fail "the uninstall from the chosen folder left something (+) or took something (-)"
expect_no_uninstall_entry

# The portable archive.
mkdir "$workspace/portable"
(cd "$workspace/portable" && cmake -E tar xf "$portable")
expect_files "$workspace/portable" "vellumtide-$version-win64"
unpacked=$workspace/portable/vellumtide-$version-win64
expect_files "$unpacked" "$programs"
expect_version "$unpacked/vellumtide-catalog.exe"
# Unpacked where its user can write, the window keeps its settings beside itself.
open_and_close_window "$unpacked/vellumtide.exe"
expect_files "$unpacked" "COPYING.txt README.txt Vellumtide.ini vellumtide-catalog.exe vellumtide.exe"
echo "The installer installs, starts and removes both programs, and the portable archive runs."
