#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian 12 machine lacks to build, run and test Vellumtide, or only the
# packages named, when some are. Installs nothing that is already there; safe to run any number
# of times.
set -euo pipefail

if [ $# -gt 0 ]; then
    packages=("$@")
else
    packages=(
        cmake g++ ninja-build ccache pkg-config clang-format clang-tidy
        libexiv2-dev libcli11-dev
        qt6-base-dev libgl-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth fonts-dejavu-core openbox xdotool x11-utils
        x11-apps imagemagick
        dpkg-dev lintian devscripts desktop-file-utils appstream man-db
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
