// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/path_completion.h"

#include "platform/folder_stamp.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QWindow>

namespace {

// Completion shows names only. The model would otherwise look up an icon and a file type for
// every entry it reads, on the window's thread, again each time a watched folder changes: a
// job writing or moving thousands of files in a folder the model has read would keep the
// window busy with lookups nobody sees.
class NamesOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    // Not empty: the model would take an entry without a type for one it has not read yet.
    QString type(const QFileInfo&) const override { return QStringLiteral("-"); }
};

// The completer makes its list as high as some rows of the first one's height, which a view
// measures in every column of its model: for the file system model also the size, the type and
// the date, converted to local time, at every key. The list shows the names alone, so only they
// are measured.
class CompletionList final : public QListView {
public:
    int sizeHintForRow(int row) const override {
        const QAbstractItemModel* list = model();
        const QModelIndex index =
            list == nullptr ? QModelIndex() : list->index(row, modelColumn(), rootIndex());
        const QAbstractItemDelegate* delegate =
            index.isValid() ? itemDelegateForIndex(index) : nullptr;
        if (delegate == nullptr)
            return -1;
        ensurePolished();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return delegate->sizeHint(option, index).height();
    }
};

// The model only proposes the entries of a folder it has read, so the folder being typed is
// read as soon as it is named. The model would also watch every folder it has read, read each
// one again at every change of it and then sort all it holds: a path typed through a busy
// folder, the temporary one say, would keep the window's threads busy long after the typing has
// left it. So the model watches nothing and holds only the typed folder as its root; that one
// is read again at the next key once its stamp says it has changed since it was read, or cannot
// tell, and a folder left is read afresh on return. A text the program writes, as the run's last
// file at every key in First Image File, only has a newly named folder read: what it names is
// brought up to date when somebody types into the box.
class TypedFolderReader final : public QObject {
public:
    explicit TypedFolderReader(QFileSystemModel& model) : QObject(&model), m_model(model) {
        model.setOption(QFileSystemModel::DontWatchForChanges);
    }

    void ReadTypedFolder(const QString& text) { ReadFolderOf(text, true); }
    void ReadWrittenFolder(const QString& text) { ReadFolderOf(text, false); }

private:
    void ReadFolderOf(const QString& text, bool bTyped) {
        const QString path = QDir::fromNativeSeparators(text);
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            return;
        const QModelIndex index =
            m_model.index(slash == 0 ? QStringLiteral("/") : path.left(slash));
        if (!index.isValid() || !m_model.isDir(index))
            return;
        const QString folder = m_model.filePath(index);
        if (folder == m_strFolder) {
            if (!bTyped || IsAsRead())
                return;
            // Another root marks the folder unread, so that making it the root again reads it.
            m_model.setRootPath(QString());
        }
        m_strFolder = folder;
        m_bStampVouches =
            ReadStamp(m_stamp) && platform::StampPrecedes(m_stamp, platform::FolderClockNow());
        m_model.setRootPath(folder);
    }

    // The stamp is taken before the model reads the folder, on its own thread: a change after
    // it moves the stamp, one before it is in what the model reads.
    bool ReadStamp(platform::FolderStamp& stamp) const {
        return platform::ReadFolderStamp(QDir::toNativeSeparators(m_strFolder).toStdU16String(),
                                         stamp);
    }

    bool IsAsRead() const {
        platform::FolderStamp now;
        return m_bStampVouches && ReadStamp(now) && now == m_stamp;
    }

    QFileSystemModel& m_model;
    QString m_strFolder;
    platform::FolderStamp m_stamp;
    bool m_bStampVouches = false;
};

// Keeps a box's completion list from standing in the way of the rest of the window. The list
// is a popup that takes every click and key while it is open: a click beside it would only
// close it, so the click, and what is typed after it, go on to what they were aimed at. And
// once the box holds a whole path that the list merely repeats, the list closes, so that it
// does not cover the boxes below.
class CompletionPopupGuard : public QObject {
public:
    CompletionPopupGuard(QLineEdit& edit, QCompleter& completer)
        : QObject(&completer), m_edit(edit), m_completer(completer) {
        QAbstractItemView* popup = completer.popup();
        // Qt itself passes such a click on only on some systems; here it is passed on once, on
        // every system.
        popup->setAttribute(Qt::WA_NoMouseReplay);
        // Installed after the completer's own filter, so this one sees the events first.
        popup->installEventFilter(this);
        // The completer updates its list after the box has reported the change.
        connect(&edit, &QLineEdit::textChanged, this, &CompletionPopupGuard::HideRepetition,
                Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QAbstractItemView* popup = m_completer.popup();
        if (watched != popup)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // The list also opens by itself once the model has read a folder.
            QMetaObject::invokeMethod(this, &CompletionPopupGuard::HideRepetition,
                                      Qt::QueuedConnection);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return !popup->isVisible() && PassOnKey(*event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (popup->geometry().contains(mouse->globalPosition().toPoint()))
                return false;
            popup->hide();
            PassOnPress(*mouse);
            return true;
        }
        default:
            return false;
        }
    }

private:
    void HideRepetition() {
        QAbstractItemView* popup = m_completer.popup();
        if (popup->isVisible() && m_completer.completionCount() == 1 &&
            QDir::fromNativeSeparators(m_completer.currentCompletion()) ==
                QDir::fromNativeSeparators(m_edit.text()))
            popup->hide();
    }

    // Sent at once, before the button's release arrives, so that press and release meet the
    // same control and a click on a button presses it. The window hands the press to the
    // control under the pointer and gives it the focus, as for a click of its own.
    void PassOnPress(const QMouseEvent& press) const {
        const QWidget* target = QApplication::widgetAt(press.globalPosition().toPoint());
        if (target == nullptr || target->window() != m_edit.window())
            return;
        QWindow* window = target->window()->windowHandle();
        if (window == nullptr)
            return;
        QMouseEvent passedOn(QEvent::MouseButtonPress,
                             window->mapFromGlobal(press.globalPosition()), press.globalPosition(),
                             press.button(), press.buttons(), press.modifiers(),
                             press.pointingDevice());
        QCoreApplication::sendEvent(window, &passedOn);
    }

    // While the list is open the window system sends every key to it, and keys typed before
    // the window has caught up still arrive there after it has closed; the completer would
    // put them into its own box. They belong to the control that has the focus now.
    bool PassOnKey(QEvent& key) const {
        QWidget* focus = m_edit.window()->focusWidget();
        if (focus == nullptr || focus == &m_edit)
            return false;
        QCoreApplication::sendEvent(focus, &key);
        return true;
    }

    QLineEdit& m_edit;
    QCompleter& m_completer;
};

} // namespace

void EnablePathCompletion(QLineEdit& edit) {
    static NamesOnlyIconProvider namesOnly;
    auto* model = new QFileSystemModel(&edit);
    model->setIconProvider(&namesOnly);
    model->setRootPath(QString());
    auto* completer = new QCompleter(model, &edit);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Set up as the completer sets up a list of its own.
    auto* list = new CompletionList;
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setModelColumn(completer->completionColumn());
    // Names are one line each: the list need not lay out every name of a large folder to find
    // how high each is, every time the typed path narrows it.
    list->setUniformItemSizes(true);
    // The completer takes the list as its own.
    completer->setPopup(list);
    edit.setCompleter(completer);
    new CompletionPopupGuard(edit, *completer);
    auto* reader = new TypedFolderReader(*model);
    // A key sends both, the edit first.
    QObject::connect(&edit, &QLineEdit::textEdited, reader, &TypedFolderReader::ReadTypedFolder);
    QObject::connect(&edit, &QLineEdit::textChanged, reader, &TypedFolderReader::ReadWrittenFolder);
}
