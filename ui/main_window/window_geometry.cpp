// SPDX-License-Identifier: GPL-3.0-or-later
// The window's outer size and place: restored once the window manager has framed the window,
// whenever that happens, and read back with the frame as it is at the close.

#include "ui/main_window/vellumtide_dlg.h"
#include "ui/main_window/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

QSize SizeOf(const QMargins& margins) {
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

} // namespace

QMargins CVellumtideDlg::FrameMargins() const {
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

QRect CVellumtideDlg::OuterRect() const {
    return geometry().marginsAdded(FrameMargins());
}

void CVellumtideDlg::RestorePlacement(std::optional<QSize> outerSize,
                                      std::optional<QPoint> outerTopLeft) {
    m_storedOuterSize = outerSize;
    m_storedOuterTopLeft = outerSize ? outerTopLeft : std::nullopt;
    m_bPlacementPending = true;
    // The frame may come later than the window's first appearance: the window learns it at
    // its next exposure, move or size change.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    PlaceWindow();
}

void CVellumtideDlg::PlaceOnceFramed() {
    if (m_bPlacementPending && FrameMargins() != m_placedMargins)
        PlaceWindow();
}

void CVellumtideDlg::PlaceWindow() {
    const QMargins margins = FrameMargins();
    m_placedMargins = margins;
    // A frame known is a frame placed by: nothing moves the window after that but its user.
    if (!margins.isNull())
        m_bPlacementPending = false;

    const QRect current = geometry().marginsAdded(margins);
    const QSize outerSize = m_storedOuterSize.value_or(current.size());
    // A stored size without a place is centred; without a stored size the window stays where
    // it was put, brought onto the screen.
    const std::optional<QPoint> topLeft =
        m_storedOuterSize ? m_storedOuterTopLeft : std::optional<QPoint>(current.topLeft());
    const QScreen* screen = topLeft ? QGuiApplication::screenAt(*topLeft) : nullptr;
    if (screen == nullptr)
        screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect client = PlaceOuterRect(outerSize, topLeft, screen->availableGeometry(),
                                        minimumSize() + SizeOf(margins))
                             .marginsRemoved(margins);
    if (client == geometry())
        return;
    // The controls follow as for a drag of the bottom-right corner; an edge set for a size
    // change that does not come would be taken for the next drag.
    if (client.size() != size())
        m_nSizingEdge = WMSZ_BOTTOMRIGHT;
    setGeometry(client);
}

bool CVellumtideDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle())
        PlaceOnceFramed();
    return CResizeDlg::eventFilter(watched, event);
}

void CVellumtideDlg::OnMove() {
    CResizeDlg::OnMove();
    PlaceOnceFramed();
}
