// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/vellumtide_dlg.h"

#include "engine/date_taken.h"
#include "res/dialog_template.h"
#include "res/resource_ids.h"
#include "res/resource_paths.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/list_columns.h"
#include "ui/main_window/output_column_delegate.h"
#include "ui/main_window/path_completion.h"
#include "ui/resize/app_icon.h"
#include "ui/resize/dialog_units.h"
#include "ui/resize/edit_browse.h"
#include "ui/resize/qt_text.h"
#include "ui/resize/sorted_combo_box.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/browse_for_path.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimerEvent>
#include <QWindow>
#include <cstdint>

namespace {

// How long the settings wait for the window to appear.
constexpr qint64 kLoadSettingsWaitMs = 500;

template <typename T> void BindControl(const CResizeDlg& dialog, int nID, T*& member) {
    member = dynamic_cast<T*>(dialog.GetDlgItem(nID));
}

void BindBrowseControl(const CResizeDlg& dialog, int nID, CEditBrowse*& member) {
    BindControl(dialog, nID, member);
    if (member)
        shell::AttachPathChooser(*member);
}

} // namespace

CVellumtideDlg::CVellumtideDlg()
    : CResizeDlg(res::IDD_VELLUMTIDE_DIALOG), m_pListModel(new CFileListModel(this)) {
    m_hIcon = LoadAppIcon();
    m_pStopEvent = std::make_unique<platform::StopEvent>();
}

// The stop event goes before the completion guard, as the members' order gives.
CVellumtideDlg::~CVellumtideDlg() = default;

void CVellumtideDlg::DoDataExchange() {
    BindControl(*this, IDC_STATUS, m_staticStatus);
    BindControl(*this, IDC_PROGRESS, m_progress);
    BindBrowseControl(*this, IDC_FIRST_FILE, m_editFirstFile);
    BindBrowseControl(*this, IDC_LAST_FILE, m_editLastFile);
    BindBrowseControl(*this, IDC_OUTPUT_FOLDER, m_editOutputFolder);
    BindControl(*this, IDC_FILE_LIST, m_listFiles);
    BindControl(*this, IDC_FILE_MASK, m_editFileMask);
    BindControl(*this, IDC_CATALOGUE_RULE, m_comboRule);
}

bool CVellumtideDlg::OnInitDialog() {
    CResizeDlg::OnInitDialog();

    const QString aboutText =
        QCoreApplication::translate("Dialogs", res::LoadString(res::IDS_ABOUTBOX));
    if (!aboutText.isEmpty()) {
        QMenu* systemMenu = GetSystemMenu();
        systemMenu->addSeparator();
        systemMenu->addAction(aboutText)->setData(IDM_ABOUTBOX);
    }

    setWindowIcon(m_hIcon);

    for (int nID : {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_FILE_MASK, IDC_OUTPUT_FOLDER,
                    IDC_CATALOGUE_RULE, IDC_OPERATION, IDC_PROGRESS, IDC_STATUS})
        AnchorControl(nID, ANCHOR_STRETCH, ANCHOR_STRETCH, ANCHOR_NONE, ANCHOR_NONE);
    AnchorControl(IDC_FILE_LIST, ANCHOR_STRETCH, ANCHOR_STRETCH, ANCHOR_STRETCH, ANCHOR_STRETCH);
    AnchorControl(IDOK, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE);
    AnchorControl(IDCANCEL, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE);

    // Enter means "Catalog Images" wherever the focus is. A focused button that took the default
    // role would keep it: disabling "Catalog Images" during a job hands the focus to "Close",
    // and Enter after the job would close the window.
    for (int nID : {IDOK, IDCANCEL})
        static_cast<QPushButton*>(GetDlgItem(nID))->setAutoDefault(false);

    m_imageList.Create(QString::fromUtf8(res::kStatusImagesPath), res::kStatusImageWidth);

    // Info tips come from the model: every cell's tooltip is its whole text.
    m_listFiles->setShowGrid(true);
    m_listFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listFiles->setModel(m_pListModel);
    m_listFiles->setItemDelegateForColumn(COLUMN_OUTPUT, new COutputColumnDelegate(m_listFiles));
    const ListColumnWidths columns = ComputeListColumnWidths(*m_listFiles, BaseUnitsOf(font()));
    m_listFiles->horizontalHeader()->resizeSection(COLUMN_FILE, columns.nFile);
    m_nOutputColumnSpare = columns.nOutputSpare;
    // The Output column fills the list from the start, as it does after any size change: the
    // window may keep its opening size, also when a stored size equals it.
    FitOutputColumn();
    m_pListModel->SetImageList(&m_imageList);

    if (m_autoComplete.m_bComInitialized) {
        EnablePathCompletion(*m_editFirstFile);
        EnablePathCompletion(*m_editLastFile);
        EnablePathCompletion(*m_editOutputFolder);
    }

    PrepareDateTakenBox();
    ConnectExistingTargetBoxes();
    ConnectRangeInputs();
    ConnectFileListActivation();

    m_nLoadSettingsTimerId = startTimer(1);
    return true;
}

void CVellumtideDlg::PrepareDateTakenBox() {
    // Before any job of this window, on the thread that starts them.
    InitDateTakenReader();
    QWidget* box = GetDlgItem(IDC_DATE_TAKEN);
    const bool bAvailable = IsDateTakenAvailable();
    box->setEnabled(bAvailable);
    box->setToolTip(
        bAvailable ? QCoreApplication::translate("MainWindow",
                                                 "The date each photo or clip was taken, from its "
                                                 "own metadata; a file without one keeps its "
                                                 "file time.")
                   : ToQString(DateTakenUnavailableReason()));
}

void CVellumtideDlg::ConnectExistingTargetBoxes() {
    auto* overwrite = static_cast<QAbstractButton*>(GetDlgItem(IDC_OVERWRITE));
    auto* keepBoth = static_cast<QAbstractButton*>(GetDlgItem(IDC_KEEP_BOTH));
    const auto clearOnTick = [this](QAbstractButton* box, QAbstractButton* other) {
        connect(box, &QAbstractButton::toggled, this, [other](bool bChecked) {
            if (bChecked)
                other->setChecked(false);
        });
    };
    clearOnTick(overwrite, keepBoth);
    clearOnTick(keepBoth, overwrite);
}

void CVellumtideDlg::OnSysCommand(unsigned nID) {
    if ((nID & SC_COMMAND_MASK) == IDM_ABOUTBOX) {
        shell::CAboutDlg dlgAbout;
        dlgAbout.exec();
        return;
    }
    CResizeDlg::OnSysCommand(nID);
}

void CVellumtideDlg::OnSize(int cx, int cy) {
    CResizeDlg::OnSize(cx, cy);
    if (m_listFiles)
        FitOutputColumn();
    if (m_staticStatus)
        m_staticStatus->update();
    PlaceOnceFramed();
}

void CVellumtideDlg::FitOutputColumn() {
    const int scrollBarWidth =
        m_listFiles->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_listFiles);
    const auto width =
        static_cast<std::int16_t>(m_listFiles->width() - scrollBarWidth - m_nOutputColumnSpare);
    m_listFiles->horizontalHeader()->resizeSection(COLUMN_OUTPUT, width);
}

void CVellumtideDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_nLoadSettingsTimerId)
        OnTimer(TIMER_LOAD_SETTINGS);
    CResizeDlg::timerEvent(event);
}

void CVellumtideDlg::OnTimer(int nIDEvent) {
    if (nIDEvent == TIMER_LOAD_SETTINGS) {
        // The window manager frames and shows the window after show() returns, and the stored
        // outer size needs that frame; a window that never appears loads a little later.
        if (!m_loadSettingsWait.isValid())
            m_loadSettingsWait.start();
        const QWindow* window = windowHandle();
        if (!(window && window->isExposed()) && m_loadSettingsWait.elapsed() < kLoadSettingsWaitMs)
            return;
        LoadSaveSettings(true);
        killTimer(m_nLoadSettingsTimerId);
        m_nLoadSettingsTimerId = 0;
    }
}
