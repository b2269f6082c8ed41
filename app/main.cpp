// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vellumtide_app.h"
#include "platform/display.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    // Qt would give up with a plugin message that does not say what is missing.
    if (platform::IsDisplayMissing()) {
        std::fputs("vellumtide: no display was found; run the window under "
                   "`xvfb-run -a vellumtide`, or use vellumtide-catalog from the command line\n",
                   stderr);
        return 1;
    }
    CVellumtideApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    return app.exec();
}
