// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/resize_dlg.h"

#include "res/resource_ids.h"
#include "ui/resize/dialog_builder.h"
#include "ui/resize/sizing_edge.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QSizeGrip>

namespace {

// Runs a template dialog from creation to layout. The first setVisible(true) builds the controls,
// maps them by id and calls OnInitDialog, which records the client rectangle and anchors the size
// grip. From then on each resize event goes through OnSize, which works out the dragged edges from
// m_rcPrevClient and lets ApplyAnchor place every registered control, while OnMove keeps that
// rectangle current between resizes. Rectangles have exclusive right and bottom sides: left 10 and
// width 100 give 110, where QRect::right() would say 109.
AnchorRect ToAnchorRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

// Keeps only the template id. No control exists until the dialog is first shown, so GetDlgItem
// returns nullptr before that.
CResizeDlg::CResizeDlg(int nIDTemplate) : QDialog(nullptr), m_nIDTemplate(nIDTemplate) {}

CResizeDlg::~CResizeDlg() = default;

QWidget* CResizeDlg::GetDlgItem(int nID) const {
    const auto found = m_mapItems.find(nID);
    return found == m_mapItems.end() ? nullptr : found->second;
}

bool CResizeDlg::IsDlgButtonChecked(int nID) const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(nID));
    return button != nullptr && button->isChecked();
}

void CResizeDlg::CheckDlgButton(int nID, bool bChecked) const {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(nID)))
        button->setChecked(bChecked);
}

// Built on first use and then kept as a child of the dialog. Each action carries its command id as
// data, and one connection passes that to OnSysCommand, so an override sees both entries.
QMenu* CResizeDlg::GetSystemMenu() {
    if (m_pSystemMenu)
        return m_pSystemMenu;
    m_pSystemMenu = new QMenu(this);
    if (windowFlags() & Qt::WindowMinimizeButtonHint)
        m_pSystemMenu->addAction(QCoreApplication::translate("Resize", "Mi&nimize"))
            ->setData(SC_MINIMIZE);
    m_pSystemMenu->addAction(QCoreApplication::translate("Resize", "&Close"))->setData(SC_CLOSE);
    connect(m_pSystemMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnSysCommand(action->data().toUInt()); });
    return m_pSystemMenu;
}

// Showing the dialog the first time creates its controls and initialises it, before it
// appears, as a modal run does.
void CResizeDlg::setVisible(bool visible) {
    // Hiding a dialog that was never shown creates nothing, and a later show reuses the existing
    // controls.
    if (visible && !m_bCreated)
        CreateFromTemplate();
    QDialog::setVisible(visible);
}

// Qt's accept and reject lead to the virtual OnOK and OnCancel, so a subclass overrides just
// those, whether a button, Escape or closing the window started it.
void CResizeDlg::accept() {
    OnOK();
}
void CResizeDlg::reject() {
    OnCancel();
}
void CResizeDlg::OnOK() {
    // Calls the base class by name; a plain accept() would come back here without end.
    QDialog::accept();
}
void CResizeDlg::OnCancel() {
    QDialog::reject();
}

void CResizeDlg::OnSysCommand(unsigned nID) {
    // The mask drops the low four bits, so 0xF063 still counts as SC_CLOSE (0xF060).
    switch (nID & SC_COMMAND_MASK) {
    case SC_MINIMIZE:
        showMinimized();
        break;
    case SC_CLOSE:
        // Closing a visible QDialog calls reject(), so this also ends in OnCancel.
        close();
        break;
    default:
        break;
    }
}

void CResizeDlg::CreateFromTemplate() {
    // Set before the work, so that an OnInitDialog that shows the dialog itself does not create
    // the controls a second time.
    m_bCreated = true;
    // With an unknown template id the dialog has no template controls, but OnInitDialog still
    // runs.
    if (const res::DialogTemplate* dialogTemplate = res::FindDialogTemplate(m_nIDTemplate)) {
        for (const DialogItem& item : BuildDialog(*this, *dialogTemplate)) {
            // Controls with IDC_STATIC stay out of the map and cannot be looked up. If another id
            // occurs twice, the later control replaces the earlier one.
            if (item.nID != IDC_STATIC)
                m_mapItems[item.nID] = item.pWidget;
            if (auto* button = qobject_cast<QAbstractButton*>(item.pWidget)) {
                if (item.nID == IDOK)
                    connect(button, &QAbstractButton::clicked, this, &CResizeDlg::accept);
                else if (item.nID == IDCANCEL)
                    connect(button, &QAbstractButton::clicked, this, &CResizeDlg::reject);
            }
        }
    }
    // The dialog's first size reaches it before its controls exist: nothing to lay out.
    setAttribute(Qt::WA_PendingResizeEvent, false);
    // An override that has set the focus itself returns false to keep it.
    if (OnInitDialog())
        FocusFirstTabStop();
}

void CResizeDlg::FocusFirstTabStop() {
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        // Asks isHidden() rather than isVisible(): the dialog is not on screen yet, so none of its
        // children counts as visible.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool CResizeDlg::OnInitDialog() {
    DoDataExchange();
    // The size recorded here is the base for the scaling modes, and m_rcPrevClient is the one the
    // first resize is compared with.
    m_rcOrigClient = m_rcPrevClient = ClientRectOnScreen();

    m_wndGrip = new QSizeGrip(this);
    const QSize gripSize = m_wndGrip->sizeHint();
    m_wndGrip->setGeometry(width() - gripSize.width(), height() - gripSize.height(),
                           gripSize.width(), gripSize.height());
    m_wndGrip->raise();
    // The grip is not in the template, so it is entered by hand; AnchorControl ignores ids that
    // the map lacks.
    m_mapItems[IDC_SIZE_GRIP] = m_wndGrip;
    // This first anchor also switches the layout on, since OnSize and OnMove do nothing while
    // m_arrAnchors is empty.
    AnchorControl(IDC_SIZE_GRIP, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE, ANCHOR_MOVE);

    // The window manager adds its frame around the client area, so the limits are on the
    // client size.
    m_nMinWidth = width();
    m_nMinHeight = height();
    ApplySizeLimits();
    return true;
}

void CResizeDlg::ApplySizeLimits() {
    setMinimumSize(m_nMinWidth, m_nMinHeight);
}

// Registers a control at its present place, so the control must exist and already have its
// starting geometry; an unknown id is ignored. The position ratios matter only to ANCHOR_CENTER
// and ANCHOR_RATIO, the size ratios only to ANCHOR_RATIO.
void CResizeDlg::AnchorControl(int nID, unsigned nLeftMode, unsigned nRightMode, unsigned nTopMode,
                               unsigned nBottomMode, double dXPosRatio, double dXSizeRatio,
                               double dYPosRatio, double dYSizeRatio) {
    const QWidget* control = GetDlgItem(nID);
    if (!control)
        return;
    ControlAnchor anchor;
    anchor.nID = nID;
    // The record has four bits per mode, so higher bits are dropped.
    anchor.nLeftMode = nLeftMode & 0xF;
    anchor.nRightMode = nRightMode & 0xF;
    anchor.nTopMode = nTopMode & 0xF;
    anchor.nBottomMode = nBottomMode & 0xF;
    anchor.rcControl = ToAnchorRect(control->geometry());
    anchor.dXPosRatio = dXPosRatio;
    anchor.dXSizeRatio = dXSizeRatio;
    anchor.dYPosRatio = dYPosRatio;
    anchor.dYSizeRatio = dYSizeRatio;

    // Registering an id again replaces its record, so no control is laid out twice in one pass.
    for (ControlAnchor& existing : m_arrAnchors) {
        if (existing.nID == nID) {
            existing = anchor;
            return;
        }
    }
    m_arrAnchors.push_back(anchor);
}

// A window's geometry is its client area on the screen.
AnchorRect CResizeDlg::ClientRectOnScreen() const {
    return ToAnchorRect(geometry());
}

void CResizeDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CResizeDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    OnMove();
}

void CResizeDlg::contextMenuEvent(QContextMenuEvent* event) {
    OnContextMenu(event->globalPos());
}

void CResizeDlg::OnContextMenu(const QPoint& screenPos) {
    // popup() returns at once; the choice arrives later through the menu's triggered signal.
    GetSystemMenu()->popup(screenPos);
}

// A move of the whole frame changes no size; keeping the position lets the next size change
// tell which edges moved.
void CResizeDlg::OnMove() {
    if (m_arrAnchors.empty())
        return;
    const AnchorRect rcClient = ClientRectOnScreen();
    // Dragging the left or top edge moves the window too. If the geometry already has the new
    // size, storing it here would hide the moved edge from OnSize.
    if (rcClient.Width() == m_rcPrevClient.Width() && rcClient.Height() == m_rcPrevClient.Height())
        m_rcPrevClient = rcClient;
}

// An edge already set in m_nSizingEdge is used as it is, and it holds for one size change only:
// each way out resets it to 0.
void CResizeDlg::OnSize(int cx, int cy) {
    if (m_arrAnchors.empty()) {
        m_nSizingEdge = 0;
        return;
    }
    const QPoint origin = geometry().topLeft();
    const AnchorRect rcClient{origin.x(), origin.y(), origin.x() + cx, origin.y() + cy};
    // Window managers do not say which edge is being dragged; a size change that code did not
    // announce tells it by which edges moved.
    if (m_nSizingEdge == 0)
        m_nSizingEdge = SizingEdgeFromChange(m_rcPrevClient, rcClient);
    const unsigned edges = EdgesOfSizingEdge(m_nSizingEdge);
    // Without a dragged edge the controls stay put, but the new rectangle is still recorded below.
    if (edges != 0) {
        for (ControlAnchor& anchor : m_arrAnchors)
            ApplyAnchor(anchor, edges, rcClient);
    }
    // Stored after the loop, because ApplyAnchor reads the old size from it: going from 400 to 420
    // would otherwise give a difference of 0.
    m_rcPrevClient = rcClient;
    m_nSizingEdge = 0;
}

void CResizeDlg::ApplyAnchor(ControlAnchor& anchor, unsigned edges, const AnchorRect& rcClient) {
    // AnchorControl registers only ids it finds in the map, and no entry is taken out of it, so
    // this lookup succeeds.
    QWidget* control = GetDlgItem(anchor.nID);
    const AnchorRect rcLive = ToAnchorRect(control->geometry());
    const AnchorResult result =
        ComputeAnchorRect(anchor, edges, {rcClient.Width(), rcClient.Height()},
                          {m_rcPrevClient.Width(), m_rcPrevClient.Height()},
                          {m_rcOrigClient.Width(), m_rcOrigClient.Height()}, rcLive);
    if (!result.bMove)
        return;
    control->setGeometry(result.rcNew.left, result.rcNew.top, result.rcNew.Width(),
                         result.rcNew.Height());
    // For the scaling modes this is the same rectangle as before, so the next pass starts again
    // from the registered place.
    anchor.rcControl = result.rcStored;
}
