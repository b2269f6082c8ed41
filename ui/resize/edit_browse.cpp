// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/edit_browse.h"

#include <QAction>
#include <QCoreApplication>
#include <QStyle>

// Adds a trailing icon action to a line edit, with the mode choosing the icon; the line edit owns
// the action, so nothing deletes it here.
CEditBrowse::CEditBrowse(Mode mode, QWidget* parent)
    : QLineEdit(parent), m_mode(mode),
      m_pBrowseAction(addAction(
          style()->standardIcon(mode == Mode::File ? QStyle::SP_FileIcon : QStyle::SP_DirIcon),
          QLineEdit::TrailingPosition)) {
    m_pBrowseAction->setToolTip(QCoreApplication::translate("Resize", "Browse"));
}
