// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QAction;

// A text box with a browse button at its right end, for a file or for a folder. What the
// button opens is up to the owner, through BrowseAction().
class CEditBrowse : public QLineEdit {
public:
    enum class Mode { File, Folder };

    CEditBrowse(Mode mode, QWidget* parent);

    Mode GetMode() const { return m_mode; }
    QAction* BrowseAction() const { return m_pBrowseAction; }

private:
    Mode m_mode;
    QAction* m_pBrowseAction;
};
