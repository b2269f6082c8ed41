// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <string>
#include <string_view>
#include <vector>

class QAbstractItemView;
class QLabel;
class QWidget;

// Paces a window's repaints while a job reports: what the reports changed is painted together,
// at most once a frame, instead of once per report; the list's move to the file started and
// the status line's text wait for the frame themselves.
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
    // Gives the label the format's text, its %1 filled by the argument, at the next frame: a
    // label given a new text lays itself out again and asks the window to do the same, which
    // a job that reports twice a file every few dozen microseconds would have it do once a
    // report instead of once a frame. The last text asked for before the frame is the one set.
    void SetTextAtNextFrame(QLabel* pLabel, const QString& format, std::u16string_view argument);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFrame();
    void SelectHeldRow();
    void SetHeldText();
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
    QPointer<QLabel> m_pTextLabel;
    QString m_textFormat;
    // Kept, not made a QString, until the frame: most of the texts asked for are never shown.
    std::u16string m_strTextArgument;
    bool m_bTextHeld = false;
    bool m_bRunning = false;
    bool m_bRequestHeld = false;
    bool m_bPainting = false;
};
