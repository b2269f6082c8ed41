// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_template.h"
#include "res/resource_ids.h"

#include <array>

namespace res {

namespace {

using enum ControlKind;

constexpr std::array kAboutControls{
    DialogControl{IDC_STATIC, Icon, u"", 14, 14, 20, 20, StyleNone},
    DialogControl{IDC_STATIC, Label, u"Vellumtide, Version 1.1", 42, 14, 114, 8, StyleNone},
    DialogControl{IDC_STATIC, Label, u"Copyright (C) the Vellumtide developers", 42, 26, 161, 18,
                  StyleNone},
    DialogControl{IDOK, DefPushButton, u"OK", 154, 65, 50, 14, StyleTabStop},
    DialogControl{IDC_STATIC, Label,
                  u"Automatically catalogs images by subfolders based on modification date", 42, 47,
                  161, 18, StyleNone},
};

constexpr std::array kMainControls{
    DialogControl{IDC_STATIC, Label, u"First Image File:", 7, 10, 52, 8, StyleNone},
    DialogControl{IDC_FIRST_FILE, EditBrowseFile, u"", 61, 7, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, u"Last Image File:", 7, 25, 52, 8, StyleNone},
    DialogControl{IDC_LAST_FILE, EditBrowseFile, u"", 61, 22, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, u"File Mask:", 7, 41, 32, 8, StyleNone},
    DialogControl{IDC_FILE_MASK, Edit, u"", 61, 38, 127, 14, StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, u"Output Folder:", 7, 56, 48, 8, StyleNone},
    DialogControl{IDC_OUTPUT_FOLDER, EditBrowseFolder, u"", 61, 54, 127, 14,
                  StyleBorder | StyleTabStop},
    DialogControl{IDC_STATIC, Label, u"Catalogue Rule:", 7, 73, 52, 8, StyleNone},
    DialogControl{IDC_CATALOGUE_RULE, ComboBox, u"", 61, 70, 127, 30, StyleSorted | StyleTabStop},
    DialogControl{IDC_OPERATION, GroupBox, u"Operation", 7, 84, 181, 38, StyleNone},
    DialogControl{IDC_COPY_FILES, RadioButton, u"Copy Files", 15, 95, 49, 10, StyleNone},
    DialogControl{IDC_MOVE_FILES, RadioButton, u"Move Files", 66, 95, 49, 10, StyleNone},
    DialogControl{IDC_OVERWRITE, CheckBox, u"Overwrite", 133, 95, 48, 10, StyleTabStop},
    // The first row has no room left for it: a second row under Copy Files.
    DialogControl{IDC_DATE_TAKEN, CheckBox, u"Use date &taken", 15, 107, 66, 10, StyleTabStop},
    DialogControl{IDC_KEEP_BOTH, CheckBox, u"Keep &both", 133, 107, 48, 10, StyleTabStop},
    DialogControl{IDC_PROGRESS, ProgressBar, u"", 7, 128, 181, 14, StyleBorder},
    DialogControl{IDC_STATUS, Label, u"", 7, 146, 181, 11, StyleCentred | StyleBorder},
    DialogControl{IDC_FILE_LIST, ListView, u"", 7, 160, 181, 119,
                  StyleSingleSelection | StyleShowSelectionAlways | StyleBorder | StyleTabStop},
    DialogControl{IDOK, DefPushButton, u"Catalog Images", 76, 282, 64, 14, StyleTabStop},
    DialogControl{IDCANCEL, PushButton, u"Close", 146, 282, 42, 14, StyleTabStop},
};

constexpr std::array kTemplates{
    DialogTemplate{IDD_ABOUTBOX, u"About Vellumtide", 211, 86, FrameFixed, kAboutControls},
    DialogTemplate{IDD_VELLUMTIDE_DIALOG, u"Vellumtide", 195, 303,
                   FrameResizable | FrameMinimizeBox | FrameOwnTaskbarButton, kMainControls},
};

struct StringEntry {
    int nID;
    std::u16string_view text;
};

constexpr std::array kStrings{
    StringEntry{IDS_ABOUTBOX, u"&About Vellumtide..."},
};

} // namespace

const DialogTemplate* FindDialogTemplate(int nID) {
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.nID == nID)
            return &dialog;
    }
    return nullptr;
}

std::u16string_view LoadString(int nID) {
    for (const StringEntry& entry : kStrings) {
        if (entry.nID == nID)
            return entry.text;
    }
    return {};
}

} // namespace res
