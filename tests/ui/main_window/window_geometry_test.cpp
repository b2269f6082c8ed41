// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_profile.h"
#include "settings/settings_location.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/ui/support/settings_sandbox.h"
#include "ui/main_window/vellumtide_dlg.h"

#include <QAbstractButton>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr int kWaitMs = 5000;

// A frame as a window manager draws one: a title bar above, thin borders elsewhere.
const QMargins kFrame(3, 24, 3, 5);

// The main window under a window manager of the test's own, which frames it once told to.
class FramedDlg : public CVellumtideDlg {
public:
    void Frame() {
        m_bFramed = true;
        // What a window manager's framing brings: the window learns of its frame at an event.
        QMoveEvent moved(pos(), pos());
        QCoreApplication::sendEvent(this, &moved);
    }
    QRect Outer() const { return geometry().marginsAdded(kFrame); }

protected:
    QMargins FrameMargins() const override { return m_bFramed ? kFrame : QMargins(); }

private:
    bool m_bFramed = false;
};

std::string Describe(const QRect& rect) {
    return std::to_string(rect.width()) + 'x' + std::to_string(rect.height()) + '+' +
           std::to_string(rect.x()) + '+' + std::to_string(rect.y());
}

class WindowGeometryTest : public testing::Test {
protected:
    void SetUp() override { settings::SetSettingsFileOverride(m_tree.U16("Vellumtide.ini")); }
    void TearDown() override { settings_sandbox::UseScratchSettings(); }

    void Store(const QRect& outer, bool bWithPlace) const {
        std::string content = "[WindowSize]\nWidth=" + std::to_string(outer.width()) +
                              "\nHeight=" + std::to_string(outer.height()) + "\n";
        if (bWithPlace)
            content +=
                "Left=" + std::to_string(outer.x()) + "\nTop=" + std::to_string(outer.y()) + "\n";
        m_tree.AddFile("Vellumtide.ini", content, 0);
    }
    QRect Stored() const {
        const settings::IniProfile saved = settings::IniProfile::Load(m_tree.U16("Vellumtide.ini"));
        return {saved.GetInt(u"WindowSize", u"Left", -1), saved.GetInt(u"WindowSize", u"Top", -1),
                saved.GetInt(u"WindowSize", u"Width", -1),
                saved.GetInt(u"WindowSize", u"Height", -1)};
    }

    // Shows the window, framed at once or only after its settings arrived, and waits for them:
    // the load ends by selecting one of the two radio buttons.
    void Open(bool bFramedLate, const std::function<void(FramedDlg&)>& beforeShow = {}) {
        m_dlg = std::make_unique<FramedDlg>();
        if (!bFramedLate)
            m_dlg->Frame();
        if (beforeShow)
            beforeShow(*m_dlg);
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return AnyRadioChecked(); }, kWaitMs));
        if (bFramedLate)
            m_dlg->Frame();
    }
    bool AnyRadioChecked() const {
        for (const QAbstractButton* button : m_dlg->findChildren<QAbstractButton*>())
            if (button->isCheckable() && button->autoExclusive() && button->isChecked())
                return true;
        return false;
    }
    // Waits for the window to reach that outer rectangle, which a window system may take a
    // while to grant.
    bool Reaches(const QRect& outer) const {
        return QTest::qWaitFor([&] { return m_dlg->Outer() == outer; }, kWaitMs);
    }
    QRect Area() const { return m_dlg->screen()->availableGeometry(); }
    QSize OpeningOuterSize() {
        Open(false);
        const QSize size = m_dlg->Outer().size();
        m_dlg.reset(); // never closed: nothing saved
        return size;
    }

    fixtures::TempTree m_tree;
    std::unique_ptr<FramedDlg> m_dlg;
};

// However late the frame comes, the window opens at the outer size and place it closed at.
class WindowReopeningTest : public WindowGeometryTest, public testing::WithParamInterface<bool> {};

TEST_P(WindowReopeningTest, OpensFourTimesWhereItClosed) {
    const bool bFramedLate = GetParam();
    const QSize opening = OpeningOuterSize();
    Open(false);
    const QRect area = Area();
    m_dlg.reset();
    const QRect stored(area.topLeft() + QPoint(37, 29), opening + QSize(41, 23));
    Store(stored, true);
    for (int nOpening = 1; nOpening <= 4; ++nOpening) {
        SCOPED_TRACE(nOpening);
        Open(bFramedLate);
        EXPECT_TRUE(Reaches(stored)) << Describe(m_dlg->Outer());
        m_dlg->reject();
        m_dlg.reset();
        EXPECT_EQ(Stored(), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, WindowReopeningTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& tested) {
                             return tested.param ? "FramedAfterTheSettings" : "FramedAtOnce";
                         });

struct StoredGeometryCase {
    const char* name;
    // The stored outer rectangle, from the screen's available area and the opening size.
    std::function<QRect(const QRect& area, const QSize& opening)> stored;
    bool bWithPlace;
    // Where the window opens, from the same.
    std::function<QRect(const QRect& area, const QSize& opening)> expected;
};

void PrintTo(const StoredGeometryCase& tested, std::ostream* os) {
    *os << tested.name;
}

class StoredGeometryTest : public WindowGeometryTest,
                           public testing::WithParamInterface<StoredGeometryCase> {};

TEST_P(StoredGeometryTest, OpensWhollyOnTheScreen) {
    const StoredGeometryCase& tested = GetParam();
    const QSize opening = OpeningOuterSize();
    Open(false);
    const QRect area = Area();
    m_dlg.reset();
    Store(tested.stored(area, opening), tested.bWithPlace);
    Open(true);
    EXPECT_TRUE(Reaches(tested.expected(area, opening))) << Describe(m_dlg->Outer());
}

QRect Centred(const QRect& area, const QSize& size) {
    return {area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / 2, size.width(), size.height()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredGeometryTest,
    testing::Values(
        StoredGeometryCase{"ASizeAloneIsCentred",
                           [](const QRect&, const QSize& opening) {
                               return QRect(QPoint(), opening + QSize(50, 20));
                           },
                           false,
                           [](const QRect& area, const QSize& opening) {
                               return Centred(area, opening + QSize(50, 20));
                           }},
        StoredGeometryCase{"LargerThanTheScreenTakesTheScreen",
                           [](const QRect& area, const QSize&) {
                               return QRect(area.topLeft(), area.size() + QSize(400, 300));
                           },
                           false, [](const QRect& area, const QSize&) { return area; }},
        StoredGeometryCase{"LargerThanTheScreenAndPlacedBeyondIt",
                           [](const QRect& area, const QSize&) {
                               return QRect(area.topLeft() - QPoint(200, 900), area.size() * 2);
                           },
                           true, [](const QRect& area, const QSize&) { return area; }},
        StoredGeometryCase{"PlacedAboveTheScreen",
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.topLeft() + QPoint(10, -300), opening);
                           },
                           true,
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.topLeft() + QPoint(10, 0), opening);
                           }},
        StoredGeometryCase{"PlacedBeyondTheBottomRight",
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.bottomRight() + QPoint(500, 500), opening);
                           },
                           true,
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.bottomRight() + QPoint(1, 1) -
                                                QPoint(opening.width(), opening.height()),
                                            opening);
                           }},
        StoredGeometryCase{"PlacedLeftOfTheScreen",
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.topLeft() + QPoint(-5000, 40), opening);
                           },
                           true,
                           [](const QRect& area, const QSize& opening) {
                               return QRect(area.topLeft() + QPoint(0, 40), opening);
                           }}),
    [](const testing::TestParamInfo<StoredGeometryCase>& tested) { return tested.param.name; });

// Put with its client area at the top of the screen, as a window manager that keeps the
// client where it was asked to be does, the window brings its title bar onto the screen once
// it is framed.
TEST_F(WindowGeometryTest, WithoutAStoredSizeTheTitleBarComesOntoTheScreen) {
    const QSize opening = OpeningOuterSize();
    Open(false);
    const QRect area = Area();
    m_dlg.reset();
    const QRect client = QRect(area.topLeft() + QPoint(20, 0), opening).marginsRemoved(kFrame);
    Open(true, [&](FramedDlg& dlg) {
        dlg.setGeometry(client.translated(0, -client.top() + area.top()));
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg->Outer().top() == area.top(); }, kWaitMs))
        << Describe(m_dlg->Outer());
    EXPECT_EQ(m_dlg->Outer().size(), opening);
}

} // namespace
