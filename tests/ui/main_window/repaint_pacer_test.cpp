// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/repaint_pacer.h"

#include <QEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

class RepaintPacerTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(&m_list);
        layout->addWidget(&m_stillList);
        layout->addWidget(&m_label);
        m_model.setRowCount(1000);
        m_model.setColumnCount(1);
        m_list.setModel(&m_model);
        m_stillList.setModel(&m_model);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QStandardItemModel m_model;
    QWidget m_window;
    QTableView m_list;
    QTableView m_stillList;
    QLabel m_label;
    CRepaintPacer m_pacer{&m_window};
};

// While a job runs, a list that scrolls to each new row is drawn whole once a frame; when the
// job ends, it paints as it is asked again, and a list whose painting was off stays so.
TEST_F(RepaintPacerTest, ScrollingListsAreDrawnOnceAFrameUntilTheJobEnds) {
    m_stillList.viewport()->setUpdatesEnabled(false);
    PaintCounter paints(m_list.viewport());
    m_pacer.Start();
    EXPECT_FALSE(m_list.viewport()->updatesEnabled());

    m_list.scrollTo(m_model.index(500, 0));
    const int nPaintsBefore = paints.m_nPaints;
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.m_nPaints > nPaintsBefore; }, 5000));
    EXPECT_FALSE(m_list.viewport()->updatesEnabled());

    m_pacer.Stop();
    EXPECT_TRUE(m_list.viewport()->updatesEnabled());
    EXPECT_FALSE(m_stillList.viewport()->updatesEnabled());
    const int nPaintsAfter = paints.m_nPaints;
    m_list.scrollTo(m_model.index(900, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.m_nPaints > nPaintsAfter; }, 5000));
}

// A label's texts asked for during a job wait for the frame, and the newest alone is set; a job's
// end sets what still waits; with no job, a text is set at once.
TEST_F(RepaintPacerTest, ALabelTakesTheNewestTextOnceAFrame) {
    const QString format = QStringLiteral("Copying file: %1");
    PaintCounter paints(&m_label);
    m_pacer.Start();
    m_pacer.SetTextAtNextFrame(&m_label, format, u"a.jpg");
    m_pacer.SetTextAtNextFrame(&m_label, format, u"b.jpg - 50%");
    EXPECT_TRUE(m_label.text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_label.text().isEmpty(); }, 5000));
    EXPECT_EQ(m_label.text(), QStringLiteral("Copying file: b.jpg - 50%"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.m_nPaints > 0; }, 5000));

    m_pacer.SetTextAtNextFrame(&m_label, format, u"c.jpg");
    m_pacer.Stop();
    EXPECT_EQ(m_label.text(), QStringLiteral("Copying file: c.jpg"));

    m_pacer.SetTextAtNextFrame(&m_label, format, u"d.jpg");
    EXPECT_EQ(m_label.text(), QStringLiteral("Copying file: d.jpg"));
}

} // namespace
