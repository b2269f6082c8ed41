# SPDX-License-Identifier: GPL-3.0-or-later
# What the comparisons under Wine share; sourced, not run.

# on_virtual_display SCRIPT ARGUMENTS...: starts the script again on a virtual display of its
# own (xvfb-run); returns only in that second run.
on_virtual_display() {
    if [ -z "${VELLUMTIDE_ON_VIRTUAL_DISPLAY:-}" ]; then
        export VELLUMTIDE_ON_VIRTUAL_DISPLAY=1
        exec xvfb-run -a -s '-screen 0 1280x900x24' "$@"
    fi
}

# windows_arguments ROOT ARGUMENTS...: the arguments as the Windows program takes them, in the
# array windows_arguments: "@" names ROOT, which Wine shows as drive Z:, and "/" becomes "\".
windows_arguments() {
    local root=$1 index
    shift
    windows_arguments=("$@")
    for index in "${!windows_arguments[@]}"; do
        windows_arguments[index]=${windows_arguments[index]//@/Z:${root//\//\\}}
        windows_arguments[index]=${windows_arguments[index]//\//\\}
    done
}

# The lines of a Windows run as the Linux program's: "\" read as "/", no carriage returns and
# none of the cursor sequences Wine's console adds; and an existing target in either system's
# words (17 here, 80 or 183 there).
normalise_lines() {
    sed -E $'s/\x1b\\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r' | tr '\\' '/' |
        sed -E 's/\((17|80|183)\) .*$/(target exists)/'
}
