// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application: names itself, speaks the system's language where it has a catalogue for it,
// then runs the main window modally; when that run ends the
// program ends.
class CVellumtideApp : public QApplication {
public:
    CVellumtideApp(int& argc, char** argv);

    // Returns false: no message loop of the application's own follows the main window's.
    bool InitInstance();
};
