// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/support/test_language.h"

#include "ui/shell/translations.h"

#include <QDir>

namespace ui_support {

// Reads the languages to test from the names of the built-in catalogues, so that
// vellumtide_pt_BR.qm would give pt_BR, and installs one language for as long as a ScopedLanguage
// lives.
std::vector<QString> TestLanguages() {
    std::vector<QString> languages{QStringLiteral("en")};
    // The built-in catalogues are named vellumtide_LANGUAGE.qm.
    for (const QString& name : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")}))
        languages.push_back(name.section(u'_', 1).section(u'.', 0, 0));
    return languages;
}

ScopedLanguage::ScopedLanguage(const QString& language) {
    const QString installed = shell::InstallTranslations({language});
    // English counts whatever name came back; another language counts only if its own catalogue
    // went in.
    m_bInstalled = language == QStringLiteral("en") || installed == language;
}

ScopedLanguage::~ScopedLanguage() {
    shell::RemoveTranslations();
}

} // namespace ui_support
