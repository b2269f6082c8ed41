// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/support/window_controls.h"

#include "res/resource_ids.h"
#include "ui/resize/resize_dlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace ui_support {

// Reaches the controls of the dialog that the fixture's Window() names, looking each one up by its
// id on every call, and reads or writes their texts.
QWidget* WindowControls::Item(int nID) const {
    return Window().GetDlgItem(nID);
}

QLineEdit* WindowControls::Edit(int nID) const {
    // The cast is unchecked, so the id must be a line edit's.
    return static_cast<QLineEdit*>(Item(nID));
}

QString WindowControls::Text(int nID) const {
    return Edit(nID)->text();
}

void WindowControls::SetText(int nID, const QString& text) const {
    // Asked first, because a combo box is no QLineEdit and must not reach the cast in Edit.
    if (auto* combo = qobject_cast<QComboBox*>(Item(nID)))
        combo->setEditText(text);
    else
        Edit(nID)->setText(text);
}

std::vector<QString> WindowControls::Rows() const {
    const QAbstractItemModel* model =
        static_cast<const QAbstractItemView*>(Item(IDC_FILE_LIST))->model();
    std::vector<QString> rows;
    for (int nRow = 0; nRow < model->rowCount(); ++nRow)
        rows.push_back(model->index(nRow, 0).data().toString());
    return rows;
}

} // namespace ui_support
