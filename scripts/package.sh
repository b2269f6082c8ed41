#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of both programs into dist/ from the package preset (extra
# arguments go to CMake), then checks it: the desktop entry and the AppStream metainfo as
# installed, lintian on the package (no errors and no hardening tag; the rest of what it says is
# printed), hardening-check on both programs, and an install and removal with dpkg on this
# machine (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=build-package
scripts/build.sh package "$@"
rm -f dist/vellumtide_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
package=$(ls dist/vellumtide_*.deb)
echo "built $package"

staged=$(mktemp -d)
trap 'rm -rf -- "$staged"' EXIT
dpkg-deb -x "$package" "$staged"
desktop-file-validate "$staged/usr/share/applications/org.vellumtide.Vellumtide.desktop"
appstreamcli validate --pedantic --no-net \
    "$staged/usr/share/metainfo/org.vellumtide.Vellumtide.metainfo.xml"

# Every file was compiled with Debian's fortify and stack protector flags.
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    if grep '"command"' "$build_dir/compile_commands.json" | grep -q -v -e "$flag"; then
        echo "some files of $build_dir were compiled without $flag" >&2
        exit 1
    fi
done
# Debian 12's start files carry no control-flow protection notes, so no program linked here can
# show them. The window makes no C library call that has a checked form (lintian-overrides),
# which the compile commands above answer for.
hardening-check --nocfprotection "$staged/usr/bin/vellumtide-catalog"
hardening-check --nocfprotection --nofortify "$staged/usr/bin/vellumtide"
for program in vellumtide vellumtide-catalog; do
    if readelf -S "$staged/usr/bin/$program" | grep -q '\.comment'; then
        echo "$program keeps its .comment section" >&2
        exit 1
    fi
done

# lintian ends with status 1 on errors only here; everything else it finds is shown, and a
# hardening tag fails the package too.
lintian_report="$staged/lintian.txt"
lintian --pedantic -I --fail-on error --tag-display-limit 0 "$package" | tee "$lintian_report" || {
    echo "lintian found errors in $package" >&2
    exit 1
}
if grep -q ' hardening-' "$lintian_report"; then
    echo "lintian found the package's programs not hardened" >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
if dpkg-query -W -f='${Status}' vellumtide 2>/dev/null | grep -q 'install ok installed'; then
    echo "vellumtide is installed already; the install and removal check is left out" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" dpkg -i "$package"
/usr/bin/vellumtide-catalog --version
man -w vellumtide-catalog >/dev/null
"${as_root[@]}" dpkg -r vellumtide
if [ -e /usr/bin/vellumtide-catalog ] || [ -e /usr/bin/vellumtide ]; then
    echo "dpkg -r left the programs behind" >&2
    exit 1
fi
echo "package checks passed: $package"
