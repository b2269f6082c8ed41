// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/resize/anchor_rect.h"
#include "ui/resize/sizing_edge.h"

#include <QDialog>
#include <map>
#include <vector>

class QMenu;
class QSizeGrip;

inline constexpr int IDC_SIZE_GRIP = 50;

// Window commands of the system menu.
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_CLOSE = 0xF060;
// The low four bits of a system command id are the system's own, so a command is compared
// without them.
inline constexpr unsigned SC_COMMAND_MASK = 0xFFF0;

// A dialog built from a template whose registered controls follow the frame when it is
// dragged. It shows a size grip and cannot be made smaller than it opened.
class CResizeDlg : public QDialog {
public:
    explicit CResizeDlg(int nIDTemplate);
    ~CResizeDlg() override;

    // The control with that id, or nullptr.
    QWidget* GetDlgItem(int nID) const;
    // Whether the check box or radio button with that id is ticked; false when there is none.
    bool IsDlgButtonChecked(int nID) const;
    // Ticks or clears the check box or radio button with that id, if there is one.
    void CheckDlgButton(int nID, bool bChecked) const;
    // The dialog's own window menu (Minimize, Close), shown by a right-click on the dialog.
    QMenu* GetSystemMenu();

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange() {}
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSysCommand(unsigned nID);
    virtual void OnSize(int cx, int cy);
    virtual void OnMove();
    void OnContextMenu(const QPoint& screenPos);

    void AnchorControl(int nID, unsigned nLeftMode, unsigned nRightMode, unsigned nTopMode,
                       unsigned nBottomMode, double dXPosRatio = -1.0, double dXSizeRatio = -1.0,
                       double dYPosRatio = -1.0, double dYSizeRatio = -1.0);

    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    std::vector<ControlAnchor> m_arrAnchors;
    AnchorRect m_rcPrevClient;
    AnchorRect m_rcOrigClient;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nSizingEdge = 0;
    // A window object held by pointer: the grip is a child widget, owned by this dialog.
    QSizeGrip* m_wndGrip = nullptr;

private:
    void CreateFromTemplate();
    void FocusFirstTabStop();
    AnchorRect ClientRectOnScreen() const;
    void ApplySizeLimits();
    void ApplyAnchor(ControlAnchor& anchor, unsigned edges, const AnchorRect& rcClient);

    int m_nIDTemplate;
    bool m_bCreated = false;
    std::map<int, QWidget*> m_mapItems;
    QMenu* m_pSystemMenu = nullptr;
};
