// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/dialog_builder.h"

#include "ui/resize/app_icon.h"
#include "ui/resize/dialog_units.h"
#include "ui/resize/edit_browse.h"
#include "ui/resize/sorted_combo_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

namespace {

// A template's English text in the language of the installed translation.
QString TemplateText(const char* text) {
    // Without a matching translation, translate() returns the English text itself.
    return QCoreApplication::translate("Dialogs", text);
}

// A label's key moves the focus to the control after it, as the template orders them.
void SetLabelBuddies(const std::vector<DialogItem>& items) {
    // Comparing i + 1 with the size leaves the last item without a buddy and also holds for an
    // empty list, where size() - 1 would wrap.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        // The test reads the translated text, so a translation without an ampersand gets no buddy.
        if (auto* label = qobject_cast<QLabel*>(items[i].pWidget);
            label && label->text().contains(u'&'))
            label->setBuddy(items[i + 1].pWidget);
    }
}

QLabel* CreateLabel(const res::DialogControl& control, QWidget* parent) {
    auto* label = new QLabel(TemplateText(control.text), parent);
    // Plain text keeps a character such as < literal, and QLabel offers the ampersand key for
    // plain text only.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (control.style & res::StyleCentred)
        label->setAlignment(Qt::AlignCenter);
    else
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.style & res::StyleBorder)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// Changes the caller's rectangle as well, since BuildDialog applies it only after the control has
// been created.
QLabel* CreateIcon(QWidget* parent, QRect& rect) {
    // An icon control takes the icon's own size, whatever the template says.
    constexpr int kIconSize = 32;
    auto* label = new QLabel(parent);
    label->setPixmap(LoadAppIcon().pixmap(kIconSize, kIconSize));
    rect.setSize({kIconSize, kIconSize});
    return label;
}

QTableView* CreateListView(const res::DialogControl& control, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode((control.style & res::StyleSingleSelection)
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the list for the next control instead of stepping through its cells; the
    // arrow keys still move between them.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: a font 16 pixels high gives rows of 20. The Fixed mode above
    // keeps the user and the contents from changing it.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(false);
    // Qt paints the selection of an inactive window from the palette's Inactive group. Copying the
    // Active colours there keeps the selected rows equally visible when the focus is in another
    // window.
    if (control.style & res::StyleShowSelectionAlways) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(palette);
    }
    return view;
}

QPushButton* CreatePushButton(const res::DialogControl& control, QWidget* parent) {
    auto* button = new QPushButton(TemplateText(control.text), parent);
    // An auto-default button becomes the default while it has the focus, so Enter presses the
    // focused button. Otherwise Enter goes to the one made default on the next line.
    button->setAutoDefault(true);
    button->setDefault(control.kind == res::ControlKind::DefPushButton);
    return button;
}

// Creates the widget for one template entry as a child of the parent, which owns it. The rectangle
// comes in as the template's, in pixels, and the combo box and icon cases adjust it. A new control
// kind needs a case here, because BuildDialog uses the returned pointer at once.
QWidget* CreateControl(const res::DialogControl& control, QWidget* parent, QRect& rect) {
    using enum res::ControlKind;
    switch (control.kind) {
    case Label:
        return CreateLabel(control, parent);
    case Edit:
        return new QLineEdit(parent);
    case EditBrowseFile:
        return new CEditBrowse(CEditBrowse::Mode::File, parent);
    case EditBrowseFolder:
        return new CEditBrowse(CEditBrowse::Mode::Folder, parent);
    case ComboBox: {
        // For example, a template height of 100 shrinks to a size hint of 24, while a height
        // already below the hint stays.
        auto* combo = new CSortedComboBox((control.style & res::StyleSorted) != 0, parent);
        // The template's height is the field with its list dropped down.
        rect.setHeight(std::min(rect.height(), combo->sizeHint().height()));
        return combo;
    }
    case GroupBox:
        return new QGroupBox(TemplateText(control.text), parent);
    case RadioButton:
        return new QRadioButton(TemplateText(control.text), parent);
    case CheckBox:
        return new QCheckBox(TemplateText(control.text), parent);
    case ProgressBar: {
        auto* progress = new QProgressBar(parent);
        progress->setRange(0, 100);
        progress->setValue(0);
        progress->setTextVisible(false);
        return progress;
    }
    case ListView:
        return CreateListView(control, parent);
    case PushButton:
    case DefPushButton:
        return CreatePushButton(control, parent);
    case Icon:
        return CreateIcon(parent, rect);
    }
    return nullptr;
}

// CustomizeWindowHint turns off the default title bar buttons, so the frame gets only those named
// here and no maximise button. CResizeDlg::GetSystemMenu reads the minimise flag again to decide
// on its own entry.
Qt::WindowFlags FrameFlags(unsigned frame) {
    Qt::WindowFlags flags = (frame & res::FrameOwnTaskbarButton) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (frame & res::FrameMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

std::vector<DialogItem> BuildDialog(QDialog& dialog, const res::DialogTemplate& dialogTemplate) {
    dialog.setWindowTitle(TemplateText(dialogTemplate.caption));
    dialog.setWindowFlags(FrameFlags(dialogTemplate.frame));
    // Measured once, before any control is placed; a font set on the dialog later does not rescale
    // the layout.
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());

    std::vector<DialogItem> items;
    items.reserve(dialogTemplate.controls.size());
    // Qt appends each new child to the end of the focus chain, so the order of creation is the tab
    // order.
    for (const res::DialogControl& control : dialogTemplate.controls) {
        // With base units of 6 and 13, a control of 50 by 14 units becomes 75 by 23 pixels (22.75
        // rounded).
        QRect rect = MapDialogRect(base, control.x, control.y, control.cx, control.cy);
        QWidget* widget = CreateControl(control, &dialog, rect);
        // A control without the tab stop style can still take the focus by a click, but Tab and
        // FocusFirstTabStop pass over it. Controls that take no focus at all, such as plain
        // labels, keep their policy.
        if (!(control.style & res::StyleTabStop) && widget->focusPolicy() != Qt::NoFocus)
            widget->setFocusPolicy(Qt::ClickFocus);
        widget->setGeometry(rect);
        items.push_back({control.nID, widget});
    }
    // Runs after the loop because a label's buddy is created after the label.
    SetLabelBuddies(items);

    const QSize size(DialogUnitsToPixelsX(base, dialogTemplate.cx),
                     DialogUnitsToPixelsY(base, dialogTemplate.cy));
    // A resizable dialog gets only its starting size here; CResizeDlg::OnInitDialog later makes
    // that size the minimum. A fixed size sets minimum and maximum alike.
    if (dialogTemplate.frame & res::FrameResizable)
        dialog.resize(size);
    else
        dialog.setFixedSize(size);
    return items;
}
