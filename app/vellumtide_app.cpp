// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vellumtide_app.h"

#include "platform/program_version.h"
#include "ui/main_window/vellumtide_dlg.h"

CVellumtideApp::CVellumtideApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVellumtideApp::InitInstance() {
    setApplicationName(QStringLiteral("Vellumtide"));
    setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    setOrganizationName(QStringLiteral("Vellumtide"));
    setOrganizationDomain(QStringLiteral("vellumtide.org"));
    setDesktopFileName(QStringLiteral("org.vellumtide.Vellumtide"));

    CVellumtideDlg dlg;
    dlg.exec();
    return false;
}
