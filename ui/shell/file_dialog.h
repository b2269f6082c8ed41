// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace shell {

// The program's file and folder choosers. Each returns the chosen path, or an empty text
// when the user cancels. Tests queue the next answer (an empty text for a cancel) instead of
// driving a real chooser; with nothing queued the real one is shown.
class FileDialog {
public:
    static QString GetOpenFileName(QWidget* parent, const QString& startPath);
    static QString GetExistingFolder(QWidget* parent, const QString& startPath);
    static void SetNextFileName(const QString& path);
};

} // namespace shell
