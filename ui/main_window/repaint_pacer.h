#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Paces a window's repaints while a job reports: every report still changes the controls at
// once, but what changed is painted together, once a frame, instead of once per report.
class CRepaintPacer : public QObject {
public:
    explicit CRepaintPacer(QWidget* pWindow);

    void Start();
    // Paints what is still waiting and lets repaints come as they are asked for again.
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintHeldChanges();

    QWidget* m_pWindow;
    QTimer m_frameTimer;
    bool m_bRunning = false;
    bool m_bRequestHeld = false;
    bool m_bPainting = false;
};
