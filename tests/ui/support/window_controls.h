// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <ostream>
#include <vector>

class CResizeDlg;
class QLineEdit;
class QWidget;

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ui_support {

// A window test's hands on a dialog's controls, reached by their ids; the fixture names the
// dialog.
class WindowControls {
protected:
    ~WindowControls() = default;

    virtual const CResizeDlg& Window() const = 0;

    QWidget* Item(int nID) const;
    QLineEdit* Edit(int nID) const;
    QString Text(int nID) const;
    // Into a line edit, or into a combo box's edit field.
    void SetText(int nID, const QString& text) const;
    // The file list's rows as it shows them in its first column, the File column.
    std::vector<QString> Rows() const;
};

} // namespace ui_support
