// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QAbstractItemView;
class QWidget;

// Paces a window's repaints while a job reports: every report still changes the controls at
// once, but what changed is painted together, at most once a frame, instead of once per
// report.
class CRepaintPacer : public QObject {
public:
    explicit CRepaintPacer(QWidget* pWindow);

    void Start();
    // Paints what is still waiting and lets repaints come as they are asked for again.
    void Stop();

    // Makes the view's row the current and only selected one, scrolled into view, at the next
    // frame: a job that starts a file every few dozen microseconds moves the list once a
    // frame instead of once a file. A row gone by then is left alone.
    void SelectRowAtNextFrame(QAbstractItemView* pView, int nRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFrame();
    void SelectHeldRow();
    void PaintHeldChanges();
    // A list that moves to every row a job starts would shift its picture on screen once a
    // report; held, it is drawn afresh once a frame instead.
    void HoldScrollingViews();
    void ReleaseScrollingViews();

    QWidget* m_pWindow;
    QTimer m_frameTimer;
    std::vector<QPointer<QWidget>> m_arrHeldViewports;
    QPointer<QAbstractItemView> m_pSelectingView;
    int m_nRowToSelect = -1;
    bool m_bRunning = false;
    bool m_bRequestHeld = false;
    bool m_bPainting = false;
};
