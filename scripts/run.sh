#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -x build/app/vellumtide ]; then
    exec build/app/vellumtide
fi
echo "Built everything in build/; the window is not part of this build yet."
