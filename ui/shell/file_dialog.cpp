// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/file_dialog.h"

#include <QFileDialog>
#include <deque>
#include <optional>

namespace shell {

namespace {

// Answers a path request from a first-in, first-out queue when it holds an entry, and otherwise
// from Qt's dialog. File and folder requests share the one queue, so names must be queued in the
// order the choosers will open.
std::deque<QString>& QueuedNames() {
    static std::deque<QString> names;
    return names;
}

// No value means nothing is queued; a queued empty string is still an answer and is used up.
std::optional<QString> TakeQueuedName() {
    if (QueuedNames().empty())
        return std::nullopt;
    QString name = QueuedNames().front();
    QueuedNames().pop_front();
    return name;
}

} // namespace

QString FileDialog::GetOpenFileName(QWidget* parent, const QString& startPath) {
    if (std::optional<QString> queued = TakeQueuedName())
        return *queued;
    return QFileDialog::getOpenFileName(parent, QString(), startPath);
}

QString FileDialog::GetExistingFolder(QWidget* parent, const QString& startPath) {
    if (std::optional<QString> queued = TakeQueuedName())
        return *queued;
    return QFileDialog::getExistingDirectory(parent, QString(), startPath);
}

void FileDialog::SetNextFileName(const QString& path) {
    QueuedNames().push_back(path);
}

} // namespace shell
