#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine, as CTest's emulator for the Windows build:
#   wine-run.sh BUILD_DIR PROGRAM [ARGUMENTS...]
#   wine-run.sh BUILD_DIR --init-prefix
#   wine-run.sh BUILD_DIR --server | --stop-server
# The Wine prefix and Wine's own temporary folders live in the build folder, so that no run
# touches the user's prefix or leaves wine-XXXXXX folders in /tmp. Debian installs wine64
# outside PATH.
# A window's test runs on the Wine desktop that CTest gave it (the resource wine_desktops, made
# by scripts/wine-desktops.sh): in that desktop's prefix, on its display. --server runs the
# prefix's wineserver in the foreground until --stop-server, so that the programs started
# meanwhile do not each start and stop one.
set -euo pipefail
build_dir=$1
shift
wine=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
        wine=$candidate
        break
    fi
done
if [ -z "$wine" ]; then
    echo "wine-run.sh: no wine64 found (install the wine64 package)" >&2
    exit 127
fi
export WINEPREFIX=$build_dir/wine-prefix
# No display, unless a caller that shows a window names one.
export DISPLAY=${VELLUMTIDE_WINE_DISPLAY:-}
desktop=${CTEST_RESOURCE_GROUP_0_WINE_DESKTOPS:-}
if [ -n "$desktop" ]; then
    if [[ ! $desktop =~ ^id:([0-9]+),slots:1$ ]]; then
        echo "wine-run.sh: not a Wine desktop: $desktop" >&2
        exit 2
    fi
    desktop_dir=$build_dir/wine-desktops/${BASH_REMATCH[1]}
    export WINEPREFIX=$desktop_dir/prefix XAUTHORITY=$desktop_dir/xauthority
    DISPLAY=$(<"$desktop_dir/display")
fi
export TMPDIR=$build_dir/wine-tmp
mkdir -p "$TMPDIR"
export WINEDEBUG=${WINEDEBUG:--all}
# No window for Wine's first-run dialogs, and no Mono or Gecko installer prompts.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
case ${1:-} in
--server)
    exec "$(dirname "$wine")/wineserver" --foreground --persistent
    ;;
--stop-server)
    exec "$(dirname "$wine")/wineserver" --kill
    ;;
--init-prefix)
    # Makes the prefix and waits until Wine has finished setting it up, so that the programs
    # started next do not all wait on that at once.
    "$wine" wineboot --init
    exec "$(dirname "$wine")/wineserver" --wait
    ;;
esac
exec "$wine" "$@"
