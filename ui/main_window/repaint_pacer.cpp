// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/repaint_pacer.h"

#include "ui/resize/qt_text.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

constexpr int kFrameMilliseconds = 20;
// Painting the whole list takes milliseconds on a slow machine. While a job keeps the window's
// thread busy, the next frame waits this many times as long as the last paint took, so that
// painting takes at most a tenth of the thread's time and the job not much more.
constexpr int kFrameTimesPaintTime = 10;

} // namespace

CRepaintPacer::CRepaintPacer(QWidget* pWindow) : QObject(pWindow), m_pWindow(pWindow) {
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { OnFrame(); });
}

void CRepaintPacer::Start() {
    if (m_bRunning)
        return;
    m_bRunning = true;
    m_pWindow->installEventFilter(this);
    HoldScrollingViews();
    m_frameTimer.start(kFrameMilliseconds);
}

void CRepaintPacer::Stop() {
    if (!m_bRunning)
        return;
    m_bRunning = false;
    m_frameTimer.stop();
    m_pWindow->removeEventFilter(this);
    SetHeldText();
    SelectHeldRow();
    ReleaseScrollingViews();
    PaintHeldChanges();
}

void CRepaintPacer::SelectRowAtNextFrame(QAbstractItemView* pView, int nRow) {
    m_pSelectingView = pView;
    m_nRowToSelect = nRow;
    if (!m_bRunning)
        SelectHeldRow();
}

void CRepaintPacer::SetTextAtNextFrame(QLabel* pLabel, const QString& format,
                                       std::u16string_view argument) {
    m_pTextLabel = pLabel;
    m_textFormat = format;
    m_strTextArgument.assign(argument);
    m_bTextHeld = true;
    if (!m_bRunning)
        SetHeldText();
}

void CRepaintPacer::OnFrame() {
    SetHeldText();
    SelectHeldRow();
    PaintHeldChanges();
}

void CRepaintPacer::SetHeldText() {
    if (!std::exchange(m_bTextHeld, false) || !m_pTextLabel)
        return;
    m_pTextLabel->setText(m_textFormat.arg(ToQString(m_strTextArgument)));
}

void CRepaintPacer::SelectHeldRow() {
    const int nRow = std::exchange(m_nRowToSelect, -1);
    if (!m_pSelectingView || nRow < 0 || nRow >= m_pSelectingView->model()->rowCount())
        return;
    const QModelIndex row = m_pSelectingView->model()->index(nRow, 0);
    m_pSelectingView->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    m_pSelectingView->scrollTo(row);
    // The list moved: this frame paints, whatever else asked for it.
    m_bRequestHeld = true;
}

// Qt asks a window to paint by one update request, and asks again only after that one has
// been handled; until then the changed areas add up.
bool CRepaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pWindow && event->type() == QEvent::UpdateRequest && !m_bPainting) {
        m_bRequestHeld = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CRepaintPacer::PaintHeldChanges() {
    if (!m_bRequestHeld)
        return;
    m_bRequestHeld = false;
    m_bPainting = true;
    const bool bViewsHeld = !m_arrHeldViewports.empty();
    ReleaseScrollingViews();
    QElapsedTimer painting;
    painting.start();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_pWindow, &request);
    m_frameTimer.setInterval(
        std::max(kFrameMilliseconds, static_cast<int>(painting.elapsed()) * kFrameTimesPaintTime));
    if (bViewsHeld)
        HoldScrollingViews();
    m_bPainting = false;
}

// A view whose updates are off neither paints nor shifts its picture when it scrolls; turned
// back on, it is drawn whole. Only views with more than they show can scroll; one with widgets
// of its own inside still shifts them, and is left alone.
void CRepaintPacer::HoldScrollingViews() {
    for (QAbstractScrollArea* pArea : m_pWindow->findChildren<QAbstractScrollArea*>()) {
        QWidget* pViewport = pArea->viewport();
        const bool bCanScroll =
            pArea->verticalScrollBar()->isVisible() || pArea->horizontalScrollBar()->isVisible();
        if (bCanScroll && pViewport->isVisible() && pViewport->updatesEnabled() &&
            pViewport->children().isEmpty()) {
            pViewport->setUpdatesEnabled(false);
            m_arrHeldViewports.emplace_back(pViewport);
        }
    }
}

void CRepaintPacer::ReleaseScrollingViews() {
    for (const QPointer<QWidget>& pViewport : m_arrHeldViewports) {
        if (pViewport)
            pViewport->setUpdatesEnabled(true);
    }
    m_arrHeldViewports.clear();
}
