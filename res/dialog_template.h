// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// Dialog templates as data: the frame, then one row per control in tab order, positions and
// sizes in dialog units. The texts are English; the window translates them as it builds the
// dialog.
namespace res {

enum class ControlKind {
    Label,
    Edit,
    EditBrowseFile,
    EditBrowseFolder,
    ComboBox,
    GroupBox,
    RadioButton,
    CheckBox,
    ProgressBar,
    ListView,
    PushButton,
    DefPushButton,
    Icon,
};

enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleTabStop = 1u << 0,
    StyleBorder = 1u << 1,
    StyleCentred = 1u << 2,
    StyleSorted = 1u << 3,
    StyleSingleSelection = 1u << 4,
    StyleShowSelectionAlways = 1u << 5,
};

enum FrameStyle : unsigned {
    FrameFixed = 0,
    FrameResizable = 1u << 0,
    FrameMinimizeBox = 1u << 1,
    FrameOwnTaskbarButton = 1u << 2,
};

struct DialogControl {
    int nID;
    ControlKind kind;
    // The English text, the translation catalogue's key in its context "Dialogs".
    const char* text;
    int x;
    int y;
    int cx;
    int cy;
    unsigned style;
};

struct DialogTemplate {
    int nID;
    const char* caption;
    int cx;
    int cy;
    unsigned frame;
    std::span<const DialogControl> controls;
};

// The template with that number, or nullptr.
const DialogTemplate* FindDialogTemplate(int nID);

// The string with that number, in English (the catalogue's key in the context "Dialogs"), or
// empty when there is none.
const char* LoadString(int nID);

} // namespace res
