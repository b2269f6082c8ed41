// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_template.h"
#include "res/resource_ids.h"

#include <QtGlobal>
#include <array>

namespace res {

namespace {

using enum ControlKind;

// Holds the program's dialogs and strings as constant tables and finds them by number. A row of
// the template table views its control table through a span, so the control tables stand first and
// must outlive it, which their static storage ensures. QT_TRANSLATE_NOOP only marks a text for the
// translation tools and leaves the English literal in place. Nothing changes at run time, so the
// lookups need no set-up or order.
constexpr std::array kAboutControls{
    DialogControl{IDC_STATIC, Icon, "", 14, 14, 20, 20, StyleNone},
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "Vellumtide, Version 1.1"), 42,
                  14, 114, 8, StyleNone},
    DialogControl{IDC_STATIC, Label,
                  QT_TRANSLATE_NOOP("Dialogs", "Copyright (C) the Vellumtide developers"), 42, 26,
                  161, 18, StyleNone},
    DialogControl{IDOK, DefPushButton, QT_TRANSLATE_NOOP("Dialogs", "&OK"), 154, 65, 50, 14,
                  StyleTabStop},
    DialogControl{
        IDC_STATIC, Label,
        QT_TRANSLATE_NOOP("Dialogs",
                          "Automatically catalogs images by subfolders based on modification date"),
        42, 47, 161, 18, StyleNone},
};

// The rows share a margin of 7 units: fields start at 61 and are 127 wide, ending at 188, as the
// group box does with 7 + 181, in a dialog 195 wide. The buttons end at 282 + 14 = 296 of 303. A
// control that moves or grows has to keep within these edges. The letters after the ampersands all
// differ, so a new text needs one not yet taken.
constexpr std::array kMainControls{
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "&First Image File:"), 7, 10, 54,
                  8, StyleNone},
    DialogControl{IDC_FIRST_FILE, EditBrowseFile, "", 61, 7, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "&Last Image File:"), 7, 25, 54,
                  8, StyleNone},
    DialogControl{IDC_LAST_FILE, EditBrowseFile, "", 61, 22, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "File &Mask:"), 7, 41, 44, 8,
                  StyleNone},
    DialogControl{IDC_FILE_MASK, Edit, "", 61, 38, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "&Output Folder:"), 7, 56, 48, 8,
                  StyleNone},
    DialogControl{IDC_OUTPUT_FOLDER, EditBrowseFolder, "", 61, 54, 127, 14,
                  StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, QT_TRANSLATE_NOOP("Dialogs", "Catalogue &Rule:"), 7, 73, 52, 8,
                  StyleNone},
    DialogControl{IDC_CATALOGUE_RULE, ComboBox, "", 61, 70, 127, 30, StyleSorted | StyleTabStop},
    DialogControl{IDC_OPERATION, GroupBox, QT_TRANSLATE_NOOP("Dialogs", "Operation"), 7, 84, 181,
                  38, StyleNone},
    DialogControl{IDC_COPY_FILES, RadioButton, QT_TRANSLATE_NOOP("Dialogs", "Co&py Files"), 15, 95,
                  48, 10, StyleNone},
    DialogControl{IDC_MOVE_FILES, RadioButton, QT_TRANSLATE_NOOP("Dialogs", "Mo&ve Files"), 64, 95,
                  55, 10, StyleNone},
    DialogControl{IDC_OVERWRITE, CheckBox, QT_TRANSLATE_NOOP("Dialogs", "Over&write"), 121, 95, 63,
                  10, StyleTabStop},
    // The first row has no room left for it: a second row under Copy Files.
    DialogControl{IDC_DATE_TAKEN, CheckBox, QT_TRANSLATE_NOOP("Dialogs", "Use date &taken"), 15,
                  107, 107, 10, StyleTabStop},
    DialogControl{IDC_KEEP_BOTH, CheckBox, QT_TRANSLATE_NOOP("Dialogs", "Keep &both"), 122, 107, 64,
                  10, StyleTabStop},
    DialogControl{IDC_PROGRESS, ProgressBar, "", 7, 128, 181, 14, StyleBorder},
    DialogControl{IDC_STATUS, Label, "", 7, 146, 181, 11, StyleCentred | StyleBorder},
    DialogControl{IDC_FILE_LIST, ListView, "", 7, 160, 181, 119,
                  StyleSingleSelection | StyleShowSelectionAlways | StyleBorder | StyleTabStop},
    DialogControl{IDOK, DefPushButton, QT_TRANSLATE_NOOP("Dialogs", "Catalog &Images"), 66, 282, 72,
                  14, StyleTabStop},
    DialogControl{IDCANCEL, PushButton, QT_TRANSLATE_NOOP("Dialogs", "&Close"), 144, 282, 44, 14,
                  StyleTabStop},
};

// The control tables are arrays of different lengths and so of different types; the span lets them
// share one row type and carries the count along. A new dialog needs its control table above and a
// row here.
constexpr std::array kTemplates{
    DialogTemplate{IDD_ABOUTBOX, QT_TRANSLATE_NOOP("Dialogs", "About Vellumtide"), 211, 86,
                   FrameFixed, kAboutControls},
    DialogTemplate{IDD_VELLUMTIDE_DIALOG, QT_TRANSLATE_NOOP("Dialogs", "Vellumtide"), 195, 303,
                   FrameResizable | FrameMinimizeBox | FrameOwnTaskbarButton, kMainControls},
};

struct StringEntry {
    int nID;
    const char* text;
};

// Strings and dialogs are looked up apart, though their numbers come from one sequence: 101 is
// found here, while FindDialogTemplate(101) gives nullptr.
constexpr std::array kStrings{
    StringEntry{IDS_ABOUTBOX, QT_TRANSLATE_NOOP("Dialogs", "&About Vellumtide...")},
};

} // namespace

// Gives a pointer into the static table, valid for the whole run and not to be freed. The first
// match wins, so a second row with the same number would never be found.
const DialogTemplate* FindDialogTemplate(int nID) {
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.nID == nID)
            return &dialog;
    }
    return nullptr;
}

// An unknown number gives an empty text rather than nullptr, so the result can be read without a
// null check, unlike that of FindDialogTemplate.
const char* LoadString(int nID) {
    for (const StringEntry& entry : kStrings) {
        if (entry.nID == nID)
            return entry.text;
    }
    return "";
}

} // namespace res
