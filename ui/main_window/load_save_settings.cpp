// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_ids.h"
#include "settings/continuation.h"
#include "settings/ini_profile.h"
#include "settings/rule_keys.h"
#include "settings/settings_location.h"
#include "settings/stored_values.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/resize/edit_browse.h"
#include "ui/resize/qt_text.h"
#include "ui/resize/sorted_combo_box.h"

#include <QStringList>

// Carries the dialog's boxes, rule list, placement and option buttons to and from the settings
// file. Closing goes from done through OnDestroy to LoadSaveSettings(false), which has
// SaveSettings fill a profile; LoadSaveSettings(true) hands one to LoadSettings instead. A save
// needs an earlier load in the same dialog, which m_bSettingsLoaded records. The values are stored
// before CResizeDlg::done runs, and m_bDestroyed keeps a repeated done from storing them again.
void CVellumtideDlg::done(int r) {
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        OnDestroy();
    }
    CResizeDlg::done(r);
}

void CVellumtideDlg::OnDestroy() {
    LoadSaveSettings(false);
}

void CVellumtideDlg::LoadSaveSettings(bool bLoad) {
    if (!m_editFirstFile || !m_editLastFile || !m_editFileMask || !m_editOutputFolder ||
        !m_comboRule)
        return;
    const std::u16string path = settings::SettingsFilePath();
    if (path.empty())
        return;
    if (bLoad) {
        LoadSettings(settings::IniProfile::Load(path));
        m_bSettingsLoaded = true;
        return;
    }
    // Before a load the boxes do not show the stored values, and saving them would overwrite the
    // user's settings.
    if (!m_bSettingsLoaded)
        return;
    // Starts from the file's present content, not from an empty profile; SaveSettings only changes
    // the copy in memory until Save.
    settings::IniProfile profile = settings::IniProfile::Load(path);
    SaveSettings(profile);
    profile.Save();
}

void CVellumtideDlg::LoadSettings(const settings::IniProfile& profile) {
    settings::LastUsedInputs inputs = settings::LoadLastUsed(profile);
    settings::ContinueFromLastFile(inputs.firstFile, inputs.lastFile);

    // Each write into these boxes refreshes the list; the last one is what stays.
    m_editFirstFile->setText(ToQString(inputs.firstFile));
    // With a first file stored but no last one, the box keeps what it holds after the write above;
    // with neither stored, it is cleared.
    if (inputs.firstFile.empty() || !inputs.lastFile.empty())
        m_editLastFile->setText(ToQString(inputs.lastFile));
    RebuildFileList();
    m_editFileMask->setText(ToQString(inputs.fileMask));
    m_editOutputFolder->setText(ToQString(inputs.output));

    // The rule box keeps its own text unless a current rule is stored.
    const settings::StoredRules stored = settings::LoadRules(profile);
    QStringList rules;
    rules.reserve(static_cast<qsizetype>(stored.rules.size()));
    for (const std::u16string& rule : stored.rules)
        rules.append(ToQString(rule));
    m_comboRule->AddStrings(rules);
    if (stored.currentRule) {
        const QString ruleText = ToQString(*stored.currentRule);
        // A rule missing from the list gives index -1, which selects nothing. The text is set
        // afterwards because changing the index replaces it.
        m_comboRule->setCurrentIndex(
            m_comboRule->findText(ruleText, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_comboRule->setEditText(ruleText);
    }

    // Stored in screen pixels; the window counts in pixels of its scaled screen.
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5, a stored width of 1200 becomes 800 here, and SaveSettings turns 800 back
    // into 1200.
    const auto scaled = [ratio](int nPixels) { return qRound(nPixels / ratio); };
    std::optional<QSize> outerSize;
    std::optional<QPoint> outerTopLeft;
    if (const std::optional<settings::WindowSize> size = settings::LoadWindowSize(profile))
        outerSize = QSize(scaled(size->width), scaled(size->height));
    if (const std::optional<settings::WindowPlace> place = settings::LoadWindowPlace(profile))
        outerTopLeft = QPoint(scaled(place->left), scaled(place->top));
    // Size and place are read separately, so either may be absent without the other being dropped.
    RestorePlacement(outerSize, outerTopLeft);

    const settings::OperationOptions options = settings::LoadOperation(profile);
    CheckDlgButton(options.copyFiles ? IDC_COPY_FILES : IDC_MOVE_FILES, true);
    CheckDlgButton(IDC_OVERWRITE, options.overwrite);
    CheckDlgButton(IDC_DATE_TAKEN, options.dateTaken);
    CheckDlgButton(IDC_KEEP_BOTH, options.keepBoth);
}

void CVellumtideDlg::SaveSettings(settings::IniProfile& profile) const {
    settings::SaveLastUsed(profile, {m_editFirstFile->text().toStdU16String(),
                                     m_editLastFile->text().toStdU16String(),
                                     m_editFileMask->text().toStdU16String(),
                                     m_editOutputFolder->text().toStdU16String()});

    std::vector<std::u16string> rules;
    rules.reserve(static_cast<std::size_t>(m_comboRule->count()));
    for (int i = 0; i < m_comboRule->count(); ++i)
        rules.push_back(m_comboRule->itemText(i).toStdU16String());
    // The current text is passed beside the list because it may be typed in and match no item.
    settings::SaveRules(profile, rules, m_comboRule->currentText().toStdU16String());

    const QRect outer = OuterRect();
    const qreal ratio = devicePixelRatioF();
    const auto onScreen = [ratio](int nPixels) { return qRound(nPixels * ratio); };
    settings::SaveWindowSize(profile, {onScreen(outer.width()), onScreen(outer.height())});
    settings::SaveWindowPlace(profile, {onScreen(outer.left()), onScreen(outer.top())});

    // Only the copy button is read: when it is unchecked, LoadSettings checks the move button next
    // time.
    settings::SaveOperation(
        profile, {IsDlgButtonChecked(IDC_COPY_FILES), IsDlgButtonChecked(IDC_OVERWRITE),
                  IsDlgButtonChecked(IDC_DATE_TAKEN), IsDlgButtonChecked(IDC_KEEP_BOTH)});
}
