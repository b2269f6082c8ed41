#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Windows programs of the window builds into dist/, for each width named (default:
# both, side by side), from what scripts/build-windows.sh has built:
#   dist/vellumtide-VERSION-win64-setup.exe  the installer (packaging/windows/vellumtide.nsi)
#   dist/vellumtide-VERSION-win64.zip        the portable archive, in a folder of that name
# and the same with win32 for i686. Both hold the two programs without their symbols, the
# licence and the user's README (packaging/windows/README.txt), as COPYING.txt and README.txt
# with Windows line ends. The version is the build's (CMake's project version).
#   package-windows.sh [x86_64|i686]...
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    set -- x86_64 i686
fi

# package WIDTH: both packages of that width.
package() {
    local width=$1 build_dir arch
    case $width in
    x86_64) build_dir=build-windows-window arch=win64 ;;
    i686) build_dir=build-windows-i686-window arch=win32 ;;
    *)
        echo "package-windows.sh: no Windows build for '$width' (x86_64 or i686)" >&2
        return 2
        ;;
    esac
    local file
    for file in app/vellumtide.exe cli/vellumtide-catalog.exe app/vellumtide.ico; do
        if [ ! -f "$build_dir/$file" ]; then
            echo "package-windows.sh: $build_dir/$file is missing (scripts/build-windows.sh)" >&2
            return 1
        fi
    done
    local version file_version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
    if [[ ! $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
        echo "package-windows.sh: $build_dir names no project version" >&2
        return 1
    fi
    # The version resource takes four numbers.
    file_version=$version
    until [[ $file_version =~ ^[0-9]+(\.[0-9]+){3}$ ]]; do
        file_version+=.0
    done

    local name=vellumtide-$version-$arch
    local packages=$PWD/$build_dir/windows-package
    local stage=$packages/$name
    rm -rf "$packages"
    mkdir -p "$stage"
    for file in app/vellumtide.exe cli/vellumtide-catalog.exe; do
        "$width-w64-mingw32-strip" -o "$stage/${file#*/}" "$build_dir/$file"
    done
    sed 's/$/\r/' COPYING >"$stage/COPYING.txt"
    sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"

    # Each package is made beside dist/ and moved in whole.
    (cd "$packages" && zip -q -X -r "$name.zip" "$name")
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" \
        -DARCH="$arch" -DSTAGE="$stage" -DICON="$PWD/$build_dir/app/vellumtide.ico" \
        -DOUTFILE="$packages/$name-setup.exe" packaging/windows/vellumtide.nsi
    mv -f "$packages/$name.zip" "$packages/$name-setup.exe" dist/
    echo "built dist/$name-setup.exe and dist/$name.zip"
}

mkdir -p dist
packers=()
for width in "$@"; do
    package "$width" &
    packers+=($!)
done
failed=0
for packer in "${packers[@]}"; do
    wait "$packer" || failed=1
done
exit $failed
