// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Installs the program's catalogue for the first of the languages (as QLocale's uiLanguages
// names them) that is English or has one, with Qt's own where the system has it, and has the
// layers below the window translate through it too. Returns the language installed, empty for
// English. A second call replaces the first.
QString InstallTranslations(const QStringList& languages);

// Back to English.
void RemoveTranslations();

} // namespace shell
