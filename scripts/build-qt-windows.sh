#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt (qtbase alone: Core, Gui, Widgets, Test, the Windows platform plugin and
# the Windows styles) for the window on Windows, with the MinGW-w64 compilers:
#   build-qt-windows.sh [x86_64|i686]...        (both when none is named)
#   build-qt-windows.sh --prefix x86_64|i686    (prints the install folder, builds nothing)
# The source is Debian's own qtbase of the host's Qt version (whose tools the cross build
# uses), fetched by apt, which checks the signed index and the files' hashes, through a
# private source list: the machine's apt setup is left as it is. Each build is installed into
# a folder of the cache named by the Qt version, the target and a hash of the options and the
# compiler, and reused while that key holds. The install is made beside it and renamed into
# place at the end, so a build that is stopped halfway leaves nothing that passes for done.
# VELLUMTIDE_QT_CACHE moves the cache, VELLUMTIDE_QT_JOBS sets the build's jobs (10).
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$PWD

cache=${VELLUMTIDE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vellumtide}
jobs=${VELLUMTIDE_QT_JOBS:-10}
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
qt_version=${debian_version%%+*}
if [ -z "$debian_version" ]; then
    echo "build-qt-windows.sh: the host's Qt tools (qt6-base-dev-tools) are not installed" >&2
    exit 1
fi

# Only what the window uses; the rest is turned off to save time. Debian's tarball lacks the
# tablet headers, and the Windows platform plugin does not compile without OpenGL.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl_desktop=ON
    # The window draws through the Windows plugin alone: no Direct2D plugin, which compiles
    # the Windows plugin's sources a second time (Direct2D itself stays on, as Qt Gui builds
    # its DirectWrite fonts only with it), and no FreeType, whose only user there is the
    # offscreen plugin, which Windows does not run.
    -DFEATURE_direct2d1_1=OFF -DFEATURE_freetype=OFF
    # It shows PNG alone, which Qt Gui reads itself; no image format plugins, no QMovie.
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF -DFEATURE_movie=OFF
    # Documents it neither writes nor reads.
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    # Widgets and styles it does not show (QInputDialog stays: the Windows style includes it).
    -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_splashscreen=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF -DFEATURE_toolbox=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_columnview=OFF -DFEATURE_undocommand=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_textbrowser=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_style_fusion=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

Triplet() {
    case $1 in
    x86_64) echo x86_64-w64-mingw32 ;;
    i686) echo i686-w64-mingw32 ;;
    *)
        echo "build-qt-windows.sh: unknown target '$1' (x86_64 or i686)" >&2
        exit 2
        ;;
    esac
}

# The install folder of one target: its name changes with anything that changes the build.
Prefix() {
    local triplet key
    triplet=$(Triplet "$1")
    key=$({
        printf '%s\n' "${qt_options[@]}"
        "$triplet-g++-posix" --version | head -n 1
        cat "$source_root/cmake/mingw-w64-common.cmake" "$source_root/cmake/mingw-w64-$1.cmake"
    } | sha256sum | cut -c 1-12)
    echo "$cache/qt-$qt_version-mingw-$1-static-$key"
}

# Debian's qtbase source, unpacked once with its patches.
FetchSource() {
    local sources=$cache/src
    source_dir=$(find "$sources" -maxdepth 1 -type d -name "qt6-base-$qt_version" 2>/dev/null || true)
    if [ -n "$source_dir" ]; then
        return
    fi
    local apt_dir=$cache/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$sources"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
        "http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
    local apt_options=(
        -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir"
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)"
    )
    apt-get "${apt_options[@]}" update -qq
    local unpack
    unpack=$(mktemp -d "$sources/unpack.XXXXXX")
    # apt checks each file against the signed index; dpkg-source unpacks and patches.
    (cd "$unpack" && apt-get "${apt_options[@]}" source -qq --download-only "qt6-base=$debian_version" &&
        dpkg-source --no-check -x qt6-base_*.dsc "qt6-base-$qt_version" >/dev/null)
    mv "$unpack/qt6-base-$qt_version" "$sources/qt6-base-$qt_version"
    rm -rf "$unpack"
    source_dir=$sources/qt6-base-$qt_version
}

IsCached() { [ -f "$(Prefix "$1")/lib/cmake/Qt6/Qt6Config.cmake" ]; }

BuildOne() {
    local target=$1 prefix
    prefix=$(Prefix "$target")
    if IsCached "$target"; then
        echo "Qt $qt_version for $target: $prefix (cached)"
        return
    fi
    FetchSource
    echo "Qt $qt_version for $target: building into $prefix"
    local work
    work=$(mktemp -d "$cache/work-$target.XXXXXX")
    cmake -S "$source_dir" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$source_root/cmake/mingw-w64-$target.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >"$work/build.log" 2>&1 &&
        cmake --build "$work/build" -j "$jobs" >>"$work/build.log" 2>&1 &&
        DESTDIR=$work/stage cmake --install "$work/build" >>"$work/build.log" 2>&1 || {
        tail -n 40 "$work/build.log" >&2
        echo "build-qt-windows.sh: the Qt build for $target failed; its log: $work/build.log" >&2
        exit 1
    }
    rm -rf "$prefix"
    mv "$work/stage$prefix" "$prefix"
    rm -rf "$work"
}

if [ "${1:-}" = --prefix ]; then
    Prefix "${2:?build-qt-windows.sh --prefix x86_64|i686}"
    exit 0
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(x86_64 i686)
fi
missing=()
for target in "${targets[@]}"; do
    IsCached "$target" || missing+=("$target")
done
if [ ${#missing[@]} -eq 0 ]; then
    for target in "${targets[@]}"; do
        echo "Qt $qt_version for $target: $(Prefix "$target") (cached)"
    done
    exit 0
fi
mkdir -p "$cache"
# One build at a time per cache: a second run waits for the first and then reuses its work.
exec 9>"$cache/build-qt.lock"
flock 9
# Leftovers of builds that were stopped.
rm -rf "$cache"/work-* "$cache"/src/unpack.*
for target in "${targets[@]}"; do
    BuildOne "$target"
done
