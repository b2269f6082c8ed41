// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_range_cache.h"
#include "platform/stop_event.h"
#include "ui/main_window/repaint_pacer.h"
#include "ui/main_window/report_window.h"
#include "ui/main_window/row_image_list.h"
#include "ui/resize/resize_dlg.h"
#include "ui/shell/auto_complete_helper.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class CEditBrowse;
class CFileListModel;
class CSortedComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QTableView;

namespace settings {
class IniProfile;
}

// The main window: inputs of a run, the run's file list, progress and status.
class CVellumtideDlg : public CResizeDlg {
public:
    CVellumtideDlg();
    ~CVellumtideDlg() override;

    // Ending the dialog first saves the settings, while every control still exists.
    void done(int r) override;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnSysCommand(unsigned nID) override;
    void OnSize(int cx, int cy) override;
    void OnMove() override;
    void OnTimer(int nIDEvent);
    void OnDestroy();
    // Settings (load_save_settings.cpp): true loads them into the window, false saves them.
    void LoadSaveSettings(bool bLoad);

    // The live file list (file_list_refresh.cpp).
    void OnUpdateFirstFile();
    void OnUpdateRangeInput();
    void RebuildFileList();

    // Jobs (job_control.cpp).
    void OnOK() override;
    void OnCancel() override;
    void OnCopyReport(int nKind, const CopyReport* pReport);
    void OnCopyFinished(int nStopped, int nFailureCount);
    void OnDblclkFileList(int nItem);

    void timerEvent(QTimerEvent* event) override;
    // Exposures of the window's own surface, which come once the window manager framed it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's geometry (window_geometry.cpp). The frame the window manager puts around the
    // window, nothing until it has framed it.
    virtual QMargins FrameMargins() const;
    // The window's outer rectangle, frame included.
    QRect OuterRect() const;
    // Gives the window that outer size and place, or centres it when there is a size and no
    // place, or keeps it where it is with neither; always on the screen.
    void RestorePlacement(std::optional<QSize> outerSize, std::optional<QPoint> outerTopLeft);

    // Keeps its handle name: the window icon is a QIcon value here.
    QIcon m_hIcon;
    // The controls keep their object names but are pointers: the dialog owns its widgets.
    QLabel* m_staticStatus = nullptr;
    QProgressBar* m_progress = nullptr;
    CEditBrowse* m_editFirstFile = nullptr;
    CEditBrowse* m_editLastFile = nullptr;
    QLineEdit* m_editFileMask = nullptr;
    CEditBrowse* m_editOutputFolder = nullptr;
    CSortedComboBox* m_comboRule = nullptr;
    QTableView* m_listFiles = nullptr;
    // The rows behind m_listFiles; exists from construction.
    CFileListModel* m_pListModel = nullptr;
    RowImageList m_imageList;
    shell::CAutoCompleteHelper m_autoComplete;
    std::unique_ptr<platform::StopEvent> m_pStopEvent;
    bool m_bRunning = false;
    int m_nDoneCount = 0;
    // Files of the job whose bytes stood at their targets already: skipped, yet no failure.
    int m_nAlreadyThereCount = 0;
    // Where the worker of a job sends its reports: the hand-off, not a window of its own.
    CReportWindow m_reportTarget{
        this, [this](int nKind, const CopyReport* pReport) { OnCopyReport(nKind, pReport); },
        [this](int nStopped, int nFailureCount) { OnCopyFinished(nStopped, nFailureCount); }};
    // Paints the reports of a job once a frame.
    CRepaintPacer m_repaintPacer{this};
    // The status line of a file being copied, translated once a job.
    QString m_copyingFileFormat;

private:
    // Widens or narrows the Output column to what the list's width leaves it.
    void FitOutputColumn();
    // Disabled, with the reason as its tip, where the build reads no dates taken.
    void PrepareDateTakenBox();
    // Overwrite and Keep both exclude each other: ticking one clears the other.
    void ConnectExistingTargetBoxes();
    void ConnectRangeInputs();
    void ConnectFileListActivation();

    void PlaceOnceFramed();
    void PlaceWindow();

    void LoadSettings(const settings::IniProfile& profile);
    void SaveSettings(settings::IniProfile& profile) const;

    int m_nLoadSettingsTimerId = 0;
    QElapsedTimer m_loadSettingsWait;
    // A window closed before its settings arrived saves nothing, so that it cannot wipe them.
    bool m_bSettingsLoaded = false;
    bool m_bDestroyed = false;
    // What the Output column leaves of the list's width beside the scroll bar, in pixels.
    int m_nOutputColumnSpare = 0;
    // What the list refresh read for one keystroke, for the next one in the same folder.
    FileRangeCache m_fileRangeCache;
    // The list's rows revision when the cache's last build filled them.
    int m_nBuiltRowsRevision = 0;
    // Where the focus was when a job started, and where disabling "Catalog Images" put it.
    QPointer<QWidget> m_pFocusBeforeJob;
    QPointer<QWidget> m_pFocusDuringJob;
    // The outer size and place restored, kept until the window is placed by its frame.
    std::optional<QSize> m_storedOuterSize;
    std::optional<QPoint> m_storedOuterTopLeft;
    bool m_bPlacementPending = false;
    QMargins m_placedMargins;
    // "Close"'s question whether to stop the job, while it is shown.
    QPointer<QMessageBox> m_pStopQuestion;
};
