// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_window.h"

#include "bench/source_entries.h"
#include "platform/path_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>
#include <utility>
#include <vector>

namespace bench {

// Works the main window the way a person would, through its boxes, buttons and posted keys, and
// picks the files at either end of a source tree. The box and button methods find their widget by
// control id with GetDlgItem and do nothing when it is not of the expected kind. What they change
// may leave work in the event queue, so a caller follows them with Pause or its own event
// processing before it measures or reads a result. A key needs a receiver: call ShowAndSettle and
// FocusBox before PostKeystroke.
void BenchWindow::SetBoxText(int nID, const QString& text) {
    QWidget* box = GetDlgItem(nID);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
}

void BenchWindow::CheckButton(int nID) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(nID)))
        button->setChecked(true);
}

void BenchWindow::ClickButton(int nID) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(nID)))
        button->click();
}

bool BenchWindow::IsButtonEnabled(int nID) const {
    const QWidget* button = GetDlgItem(nID);
    return button != nullptr && button->isEnabled();
}

void BenchWindow::FocusBox(int nID) {
    if (QWidget* box = GetDlgItem(nID)) {
        // Qt gives the keyboard focus to a widget of the active window: without this, setFocus
        // would only take effect once the window became active, and PostKeystroke might find no
        // receiver.
        activateWindow();
        box->setFocus();
    }
}

QWidget* BenchWindow::ListViewport() const {
    return m_listFiles->viewport();
}

void BenchWindow::ShowAndSettle() {
    show();
    QCoreApplication::processEvents();
}

void BenchWindow::Pause(int nMilliseconds) {
    QEventLoop loop;
    // The timer can only fire while the loop runs, so it is set just before exec and ends it from
    // inside; other events are handled meanwhile.
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void BenchWindow::LetOldRowsGo() {
    // This waits for the whole global pool, so other jobs queued there are waited for as well.
    QThreadPool::globalInstance()->waitForDone();
}

bool BenchWindow::PostKeystroke(int key, const QString& text) {
    QWidget* receiver = QApplication::activePopupWidget();
    // Within a popup the key goes to the child that has the focus; a popup without one takes it
    // itself.
    if (receiver != nullptr && receiver->focusWidget() != nullptr)
        receiver = receiver->focusWidget();
    if (receiver == nullptr)
        receiver = QApplication::focusWidget();
    if (receiver == nullptr)
        return false;
    // The queue owns posted events and deletes them, so they must come from new. Nothing is
    // handled before the event loop runs again, and the release goes to the receiver chosen here
    // even if the press closes the popup.
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    return true;
}

void BenchWindow::OnFramePainted(std::function<void()> onFramePainted) {
    m_onFramePainted = std::move(onFramePainted);
}

// A window paints a frame, its controls inside it, as it handles an update request.
bool BenchWindow::event(QEvent* event) {
    // The base class paints first, so that the callback finds the frame finished.
    const bool handled = CVellumtideDlg::event(event);
    if (event->type() == QEvent::UpdateRequest && m_onFramePainted)
        m_onFramePainted();
    return handled;
}

void BenchWindow::timerEvent(QTimerEvent* event) {
    // The tick is not passed on to the base class, and with its timer killed it does not come
    // again.
    killTimer(event->timerId());
}

namespace {

// With a/1.jpg, a/2.jpg and b/3.jpg under the root, the first file is a/1.jpg and the last
// b/3.jpg.
std::u16string EndFileOf(const std::u16string& root, bool bFirst) {
    const std::vector<std::u16string> subfolders = SortedSubfolders(root);
    if (subfolders.empty())
        return {};
    const std::u16string folder =
        platform::JoinPath(root, bFirst ? subfolders.front() : subfolders.back());
    const std::vector<std::u16string> files = SortedFiles(folder);
    if (files.empty())
        return {};
    return platform::JoinPath(folder, bFirst ? files.front() : files.back());
}

} // namespace

std::u16string FirstFileOf(const std::u16string& root) {
    return EndFileOf(root, true);
}

std::u16string LastFileOf(const std::u16string& root) {
    return EndFileOf(root, false);
}

void PreferOffscreenPlatform() {
    // Qt reads the variable when the QApplication is made, so this must run before that.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
