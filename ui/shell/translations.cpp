// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/translations.h"

#include "platform/translated_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace shell {

namespace {

// The catalogues are built into the program, so that a single executable carries them.
constexpr char kCatalogueFolder[] = ":/i18n";

// Owns the installed translators, since installTranslator takes no ownership. pQt is loaded only
// after pOwn has loaded, so it is null whenever pOwn is.
struct InstalledCatalogues {
    std::unique_ptr<QTranslator> pOwn;
    std::unique_ptr<QTranslator> pQt;
};

InstalledCatalogues& Installed() {
    static InstalledCatalogues catalogues;
    return catalogues;
}

// Called from the job's worker too: the application's translate is safe from any thread.
std::u16string TranslateThroughQt(const char* context, const char* english) {
    return QCoreApplication::translate(context, english).toStdU16String();
}

std::unique_ptr<QTranslator> LoadCatalogue(const QLocale& locale, const QString& name,
                                           const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // This overload also tries shorter names: for de_AT it falls back from vellumtide_de_AT to
    // vellumtide_de.
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

QString InstallTranslations(const QStringList& languages) {
    // Clearing first means that a list which reaches English or matches nothing leaves no earlier
    // catalogue behind.
    RemoveTranslations();
    platform::SetTextTranslator(TranslateThroughQt);
    for (const QString& language : languages) {
        const QLocale locale(language);
        // The source texts are English, so English ends the search: with fr, en, de and no French
        // catalogue, German is not tried.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return {};
        InstalledCatalogues& installed = Installed();
        installed.pOwn = LoadCatalogue(locale, QStringLiteral("vellumtide"),
                                       QString::fromUtf8(kCatalogueFolder));
        if (installed.pOwn) {
            // Qt's catalogue is optional: if it fails to load, pQt is null and the language is
            // still returned.
            installed.pQt = LoadCatalogue(locale, QStringLiteral("qtbase"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return installed.pOwn->language();
        }
    }
    return {};
}

void RemoveTranslations() {
    InstalledCatalogues& installed = Installed();
    // Each translator is uninstalled before it is destroyed; empty slots are skipped, so a call
    // with nothing installed changes nothing.
    for (std::unique_ptr<QTranslator>* translator : {&installed.pOwn, &installed.pQt}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
}

} // namespace shell
