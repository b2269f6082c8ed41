# SPDX-License-Identifier: GPL-3.0-or-later
# The Wine desktops on which the window's tests run side by side; sourced by
# scripts/test-windows.sh, not run.
#
# Wine keeps one active window for each wineserver, and the X server one keyboard focus for each
# display: two window tests sharing either take each other's active window. So each desktop is a
# Wine prefix of its own with its own persistent wineserver, and an Xvfb display of its own.
# CTest hands out the desktops as the resource wine_desktops (BUILD_DIR/wine-desktops.json), and
# scripts/wine-run.sh runs a test on the desktop CTest gave it. The prefixes are links to the
# files of BUILD_DIR/wine-prefix, which nothing writes, except for the registry and the .ini
# files, which Wine rewrites in place and which each desktop has as copies of its own.
# With no window manager Wine would wait two seconds for one at every window it hides: the
# desktops' windows are left unmanaged.
#
# A server started here is a child of the script, so that its processor time counts in the
# script's.

wine_desktops_pids=()

# wine_desktops_start BUILD_DIR COUNT: COUNT desktops, and one persistent wineserver for the
# prefix of the tests without a window.
wine_desktops_start() {
    local build_dir=$1 count=$2 wine_run desktop dir cookie display
    wine_run=$(dirname "${BASH_SOURCE[0]}")/wine-run.sh
    rm -rf "$build_dir/wine-desktops"
    mkdir -p "$build_dir/wine-desktops"
    "$wine_run" "$build_dir" --server &
    wine_desktops_pids+=($!)
    # The first program of a server starts Wine's services, which keep its output open: here,
    # not in a test, whose output CTest reads to its end.
    "$wine_run" "$build_dir" wineboot >"$build_dir/wine-desktops/boot.log" 2>&1
    local resources=()
    for ((desktop = 0; desktop < count; desktop++)); do
        dir=$build_dir/wine-desktops/$desktop
        mkdir -p "$dir"
        cp -al "$build_dir/wine-prefix" "$dir/prefix"
        (cd "$build_dir/wine-prefix" && find . -maxdepth 3 -type f \
            \( -name '*.reg' -o -name '*.ini' -o -name .update-timestamp \) -print0) |
            while IFS= read -r -d '' file; do
                cp --remove-destination "$build_dir/wine-prefix/$file" "$dir/prefix/$file"
            done
        # Only the tests, which hold the cookie, may use the display.
        cookie=$(mcookie)
        touch "$dir/server-auth" "$dir/xauthority"
        xauth -q -f "$dir/server-auth" add :0 . "$cookie"
        mkfifo "$dir/display-ready"
        Xvfb -displayfd 3 -auth "$dir/server-auth" -nolisten tcp -screen 0 1280x900x24 \
            3>"$dir/display-ready" >"$dir/xvfb.log" 2>&1 &
        wine_desktops_pids+=($!)
        display=
        read -r -t 60 display <"$dir/display-ready" || true
        if [ -z "$display" ]; then
            echo "wine-desktops.sh: Xvfb did not start (${dir}/xvfb.log)" >&2
            return 1
        fi
        xauth -q -f "$dir/xauthority" add ":$display" . "$cookie"
        echo ":$display" >"$dir/display"
        CTEST_RESOURCE_GROUP_0_WINE_DESKTOPS=id:$desktop,slots:1 "$wine_run" "$build_dir" --server &
        wine_desktops_pids+=($!)
        CTEST_RESOURCE_GROUP_0_WINE_DESKTOPS=id:$desktop,slots:1 "$wine_run" "$build_dir" \
            reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$dir/boot.log" 2>&1
        resources+=("{\"id\": \"$desktop\", \"slots\": 1}")
    done
    local joined
    joined=$(printf ', %s' "${resources[@]}")
    printf '{"version": {"major": 1, "minor": 0},\n "local": [{"wine_desktops": [%s]}]}\n' \
        "${joined:2}" >"$build_dir/wine-desktops.json"
}

# wine_desktops_stop BUILD_DIR: stops the servers and displays started, and waits for them.
wine_desktops_stop() {
    local build_dir=$1 wine_run desktop
    wine_run=$(dirname "${BASH_SOURCE[0]}")/wine-run.sh
    "$wine_run" "$build_dir" --stop-server || true
    for desktop in "$build_dir"/wine-desktops/*/; do
        [ -d "$desktop" ] || continue
        desktop=$(basename "$desktop")
        CTEST_RESOURCE_GROUP_0_WINE_DESKTOPS=id:$desktop,slots:1 "$wine_run" "$build_dir" \
            --stop-server || true
    done
    if [ ${#wine_desktops_pids[@]} -gt 0 ]; then
        kill "${wine_desktops_pids[@]}" 2>/dev/null || true
        wait "${wine_desktops_pids[@]}" 2>/dev/null || true
    fi
    wine_desktops_pids=()
}
