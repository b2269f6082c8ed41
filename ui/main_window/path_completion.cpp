#include "ui/main_window/path_completion.h"

#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>

namespace {

// The model only proposes the entries of a folder it has read, so read the folder being
// typed as soon as it is named.
void LoadTypedFolder(QFileSystemModel& model, const QString& text) {
    const QString path = QDir::fromNativeSeparators(text);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return;
    const QModelIndex folder = model.index(slash == 0 ? QStringLiteral("/") : path.left(slash));
    if (folder.isValid() && model.canFetchMore(folder))
        model.fetchMore(folder);
}

} // namespace

void EnablePathCompletion(QLineEdit& edit) {
    auto* model = new QFileSystemModel(&edit);
    model->setRootPath(QString());
    auto* completer = new QCompleter(model, &edit);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit.setCompleter(completer);
    QObject::connect(&edit, &QLineEdit::textChanged, model,
                     [model](const QString& text) { LoadTypedFolder(*model, text); });
}
