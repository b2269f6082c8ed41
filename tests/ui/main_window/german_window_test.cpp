// SPDX-License-Identifier: GPL-3.0-or-later
// Run with LANGUAGE=de: the window follows the system's language, and shows the German
// catalogue's texts, the engine's among them.
#include "res/dialog_template.h"
#include "res/resource_ids.h"
#include "tests/ui/support/window_controls.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/shell/message_box.h"
#include "ui/shell/translations.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace {

using Catalogue = std::map<std::pair<QString, QString>, QString>;

// The catalogue's translations by context and English text, read from its source.
Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    // An unreadable file gives an empty catalogue, which the test rejects before it looks anything
    // up.
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    // readNextStartElement also returns false at the end of an element, so the loop goes on until
    // the document ends or an error stops the reader. The check below passes over those end tags.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // The order of the elements builds the key: a name holds for the messages after it until
        // the next name, and a translation belongs to the source read last.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation")
            catalogue[{context, source}] = xml.readElementText();
    }
    return catalogue;
}

// Widgets come in another order than the template's controls. Sorting removes that difference but
// still shows a text that is missing, extra or doubled.
std::vector<QString> Sorted(std::vector<QString> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(GermanWindowTest, ShowsTheGermanCatalogueTexts) {
#ifdef _WIN32
    GTEST_SKIP() << "the system's languages come from the user's settings there, not LANGUAGE";
#endif
    // The translations go in before the dialog is built further down, whose texts are then
    // compared with the catalogue.
    ASSERT_EQ(shell::InstallTranslations(QLocale::system().uiLanguages()), QStringLiteral("de"));
    const Catalogue german = ReadCatalogue(QStringLiteral(VELLUMTIDE_GERMAN_CATALOGUE));
    ASSERT_FALSE(german.empty());

    std::vector<QString> expected;
    const res::DialogTemplate* dialog = res::FindDialogTemplate(res::IDD_VELLUMTIDE_DIALOG);
    // at() throws for a text the catalogue lacks, so an untranslated caption or control fails the
    // test.
    expected.push_back(german.at({QStringLiteral("Dialogs"), QString::fromUtf8(dialog->caption)}));
    for (const res::DialogControl& control : dialog->controls) {
        // Controls without text are left out here as empty widgets are left out below, so that
        // both lists match.
        if (*control.text != '\0')
            expected.push_back(
                german.at({QStringLiteral("Dialogs"), QString::fromUtf8(control.text)}));
    }

    CVellumtideDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    std::vector<QString> shown{dlg.windowTitle()};
    // This walks the whole widget tree, so a label, button or group box with a text beyond the
    // template's shows up as an extra entry.
    for (QWidget* widget : dlg.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            text = group->title();
        if (!text.isEmpty())
            shown.push_back(text);
    }
    EXPECT_EQ(Sorted(shown), Sorted(expected));

    // A start check's text comes from the engine, through the same catalogue.
    shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
    // The first-file box is empty, so the click ends at a start check. Its answer has to be set
    // beforehand, because the box is answered before click() returns.
    static_cast<QAbstractButton*>(dlg.GetDlgItem(IDOK))->click();
    const std::vector<shell::MessageBox::AnsweredBox> boxes =
        shell::MessageBox::TakeAnsweredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, german.at({QStringLiteral("Engine"),
                                        QStringLiteral("Please specify the first file")}));
    // Takes the German texts out again before anything else runs in this process.
    shell::RemoveTranslations();
}

} // namespace
