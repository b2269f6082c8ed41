// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/browse_for_path.h"

#include "ui/resize/edit_browse.h"
#include "ui/shell/file_dialog.h"

#include <QAction>
#include <QDir>

namespace shell {

namespace {

// Carries a path from the edit box to a chooser and back, with forward slashes for Qt and native
// separators in the box.
void BrowseForPath(CEditBrowse& edit) {
    const QString current = QDir::fromNativeSeparators(edit.text());
    const QString chosen = edit.GetMode() == CEditBrowse::Mode::File
                               ? FileDialog::GetOpenFileName(&edit, current)
                               : FileDialog::GetExistingFolder(&edit, current);
    if (!chosen.isEmpty())
        edit.setText(QDir::toNativeSeparators(chosen));
    edit.setFocus();
}

} // namespace

void AttachPathChooser(CEditBrowse& edit) {
    // The box is also the context object, so its destruction ends the connection before the
    // captured reference can dangle.
    QObject::connect(edit.BrowseAction(), &QAction::triggered, &edit,
                     [&edit] { BrowseForPath(edit); });
}

} // namespace shell
