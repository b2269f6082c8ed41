// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_template.h"
#include "res/resource_ids.h"
#include "tests/ui/support/test_language.h"
#include "ui/resize/resize_dlg.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main template with one control that moves on a left drag and stretches on a right one.
class EdgeProbeDlg : public CResizeDlg {
public:
    EdgeProbeDlg() : CResizeDlg(res::IDD_VELLUMTIDE_DIALOG) {}

    QWidget* Probe() const { return GetDlgItem(IDC_FILE_MASK); }
    void AnnounceEdge(int nEdge) { m_nSizingEdge = nEdge; }
    int SizingEdge() const { return m_nSizingEdge; }
    const std::vector<ControlAnchor>& Anchors() const { return m_arrAnchors; }
    void Register(int nID, unsigned nLeft, unsigned nRight) {
        AnchorControl(nID, nLeft, nRight, ANCHOR_NONE, ANCHOR_NONE);
    }

protected:
    bool OnInitDialog() override {
        CResizeDlg::OnInitDialog();
        AnchorControl(IDC_FILE_MASK, ANCHOR_MOVE, ANCHOR_STRETCH, ANCHOR_NONE, ANCHOR_NONE);
        return true;
    }
};

class ResizeDlgTest : public testing::Test {
protected:
    void SetUp() override {
        m_dlg.move(200, 150);
        m_dlg.show();
        // Lets the platform place the frame first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
        QCoreApplication::processEvents();
        m_opening = m_dlg.Probe()->geometry();
    }

    // Moves the frame to the given client rectangle and waits until the dialog has it.
    void SetClient(const QRect& rect) {
        m_dlg.setGeometry(rect);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg.geometry() == rect; }, 5000));
    }

    EdgeProbeDlg m_dlg;
    QRect m_opening;
};

TEST_F(ResizeDlgTest, GripIsTheFirstRecordInTheCorner) {
    ASSERT_FALSE(m_dlg.Anchors().empty());
    EXPECT_EQ(m_dlg.Anchors().front().nID, IDC_SIZE_GRIP);
    auto* grip = m_dlg.findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip, m_dlg.GetDlgItem(IDC_SIZE_GRIP));
    EXPECT_EQ(grip->geometry().bottomRight(), m_dlg.rect().bottomRight());
    EXPECT_EQ(m_dlg.minimumSize(), m_dlg.size());
}

TEST_F(ResizeDlgTest, EdgeComesFromTheFrameEdgesThatMoved) {
    const QRect start = m_dlg.geometry();
    // Wider to the right: the right edge's mode stretches.
    SetClient(start.adjusted(0, 0, 40, 0));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening.adjusted(0, 0, 40, 0));
    // Wider to the left: the left edge's mode moves it.
    SetClient(start.adjusted(-30, 0, 40, 0));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening.adjusted(30, 0, 70, 0));
    // Only moved, then wider to the right: the move is not taken for a left drag.
    SetClient(start.adjusted(20, 0, 90, 0));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening.adjusted(30, 0, 70, 0));
    SetClient(start.adjusted(20, 0, 100, 0));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening.adjusted(30, 0, 80, 0));
}

TEST_F(ResizeDlgTest, AnnouncedEdgeWinsOverTheDerivedOne) {
    const QRect start = m_dlg.geometry();
    m_dlg.AnnounceEdge(WMSZ_BOTTOMRIGHT);
    SetClient(start.adjusted(-30, 0, 0, 20));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening.adjusted(0, 0, 30, 0));
    EXPECT_EQ(m_dlg.SizingEdge(), 0);
}

TEST_F(ResizeDlgTest, RegisteringAgainReplacesInPlace) {
    const std::size_t count = m_dlg.Anchors().size();
    m_dlg.Register(IDC_FIRST_FILE, ANCHOR_STRETCH, ANCHOR_STRETCH);
    m_dlg.Register(IDC_FILE_MASK, ANCHOR_NONE, ANCHOR_NONE);
    ASSERT_EQ(m_dlg.Anchors().size(), count + 1);
    EXPECT_EQ(m_dlg.Anchors()[1].nID, IDC_FILE_MASK);
    EXPECT_EQ(m_dlg.Anchors()[1].nRightMode, ANCHOR_NONE);
    SetClient(m_dlg.geometry().adjusted(0, 0, 40, 0));
    EXPECT_EQ(m_dlg.Probe()->geometry(), m_opening);
}

TEST_F(ResizeDlgTest, CannotShrinkBelowTheOpeningSize) {
    const QSize opening = m_dlg.size();
    m_dlg.resize(opening - QSize(60, 60));
    EXPECT_EQ(m_dlg.size(), opening);
}

// Every text of both templates fits its control at the platform's default font, in every
// language, at the opening size, which is the smallest.
class DialogTextTest : public testing::TestWithParam<QString> {};

TEST_P(DialogTextTest, NoTextIsClipped) {
    const ui_support::ScopedLanguage language(GetParam());
    ASSERT_TRUE(language.IsInstalled());
    for (int nID : {res::IDD_ABOUTBOX, res::IDD_VELLUMTIDE_DIALOG}) {
        CResizeDlg dlg(nID);
        dlg.show();
        for (QLabel* label : dlg.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->text().toStdString();
            // A word longer than the label does not wrap: it is cut.
            EXPECT_LE(label->minimumSizeHint().width(), label->width())
                << label->text().toStdString();
        }
        for (QAbstractButton* button : dlg.findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty())
                continue;
            // A push button's size hint has a floor of its own; what counts is the text.
            const int needed =
                qobject_cast<QPushButton*>(button)
                    ? button->fontMetrics().horizontalAdvance(button->text()) +
                          2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                    : button->sizeHint().width();
            EXPECT_LE(needed, button->width()) << button->text().toStdString();
            EXPECT_LE(button->fontMetrics().height(), button->height());
        }
        for (QGroupBox* group : dlg.findChildren<QGroupBox*>())
            EXPECT_LE(group->minimumSizeHint().width(), group->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextTest, testing::ValuesIn(ui_support::TestLanguages()),
                         ui_support::LanguageName);

TEST(DialogTemplateTest, ControlsComeInTemplateOrderAsTabOrder) {
    CResizeDlg dlg(res::IDD_VELLUMTIDE_DIALOG);
    dlg.show();
    std::vector<QWidget*> expected;
    for (int nID :
         {IDC_FIRST_FILE, IDC_LAST_FILE, IDC_FILE_MASK, IDC_OUTPUT_FOLDER, IDC_CATALOGUE_RULE,
          IDC_OVERWRITE, IDC_DATE_TAKEN, IDC_KEEP_BOTH, IDC_FILE_LIST, IDOK, IDCANCEL})
        expected.push_back(dlg.GetDlgItem(nID));
    std::vector<QWidget*> chain;
    QWidget* widget = expected.front();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        chain.push_back(widget);
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy());
    }
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_FIRST_FILE));
}

} // namespace
