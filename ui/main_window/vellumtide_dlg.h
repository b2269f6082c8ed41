#pragma once

#include "app/auto_complete_helper.h"
#include "platform/stop_event.h"
#include "ui/main_window/row_image_list.h"
#include "ui/resize/resize_dlg.h"

#include <QIcon>
#include <memory>

class CEditBrowse;
class CFileListModel;
class CSortedComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;

// The main window: inputs of a run, the run's file list, progress and status.
class CVellumtideDlg : public CResizeDlg {
public:
    CVellumtideDlg();
    ~CVellumtideDlg() override;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnSysCommand(unsigned nID) override;
    void OnSize(int cx, int cy) override;
    void OnTimer(int nIDEvent);

    void timerEvent(QTimerEvent* event) override;

    QIcon m_hIcon;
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
    CAutoCompleteHelper m_autoComplete;
    std::unique_ptr<platform::StopEvent> m_pStopEvent;
    bool m_bRunning = false;
    int m_nDoneCount = 0;

private:
    int m_nLoadSettingsTimerId = 0;
};
