// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vellumtide_app.h"

#include "platform/program_version.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/shell/translations.h"

#include <QLocale>

// QApplication keeps the reference to argc, so the caller's argc and argv must outlive this
// object.
CVellumtideApp::CVellumtideApp(int& argc, char** argv) : QApplication(argc, argv) {}

// The result is false on every path, so main returns 0 without calling exec().
bool CVellumtideApp::InitInstance() {
    setApplicationName(QStringLiteral("Vellumtide"));
    setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    setOrganizationName(QStringLiteral("Vellumtide"));
    setOrganizationDomain(QStringLiteral("vellumtide.org"));
    setDesktopFileName(QStringLiteral("org.vellumtide.Vellumtide"));
    // The system's languages: LANGUAGE, else LC_ALL, LC_MESSAGES or LANG.
    shell::InstallTranslations(QLocale::system().uiLanguages());

    // The window lives on the stack: exec() blocks until it closes, and it is destroyed while the
    // application still exists.
    CVellumtideDlg dlg;
    dlg.exec();
    return false;
}
