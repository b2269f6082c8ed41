#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the translation catalogues up to date with the texts of the sources: new texts come in
# unfinished, texts no longer in the sources go. With no catalogue named, updates every one of
# res/translations/. LUPDATE names the tool when it is not on the path or in Qt 6's folder.
#
#     scripts/update-translations.sh [CATALOGUE.ts...]
#
# The texts are read from every layer that shows them: QCoreApplication::translate and
# QT_TRANSLATE_NOOP in the window's layers and res/, platform::TranslateText in the layers
# without a window. No line numbers go into the catalogues, so that moving code changes none.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in lupdate /usr/lib/qt6/bin/lupdate; do
        if command -v "$candidate" >/dev/null 2>&1; then
            lupdate=$candidate
            break
        fi
    done
fi
if [ -z "$lupdate" ]; then
    echo "update-translations: lupdate not found (Debian: qt6-l10n-tools); set LUPDATE" >&2
    exit 2
fi

if [ $# -gt 0 ]; then
    catalogues=("$@")
else
    catalogues=("$root"/res/translations/*.ts)
fi

"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
    -tr-function-alias translate+=TranslateText \
    "$root/platform" "$root/engine" "$root/res" "$root/ui" "$root/app" \
    -ts "${catalogues[@]}" 2> >(grep -v 'Ignoring definition of undeclared qualified class' >&2)
