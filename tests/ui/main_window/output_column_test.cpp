// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_ids.h"
#include "tests/ui/main_window/job_window.h"
#include "ui/main_window/file_list_model.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTableView>
#include <QTest>
#include <QTextItem>
#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using job_window::WindowTest;

// A paint engine that keeps the texts drawn with it, and draws nothing.
class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating parts of the drawing itself, so text
    // arrives at drawTextItem as text and not as outlines.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter gives up on a device whose engine fails to begin, and then no text would be
    // recorded at all.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    // Texts are kept in drawing order, exactly as the list's delegate hands them over, so a
    // shortened cell is stored with its ellipsis already in place.
    void drawTextItem(const QPointF&, const QTextItem& textItem) override {
        m_texts.push_back(textItem.text());
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<QString> m_texts;
};

// Stands in for a screen or picture: a widget rendered onto it paints through the recording
// engine, and Texts() then gives what was drawn. The reference Texts() returns lives only as long
// as the device.
class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<QString>& Texts() const { return m_engine.m_texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        // Logical and physical resolution agree, so fonts are not scaled between the two.
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        // Qt divides this metric by the same scale factor, so the device pixel ratio comes out as
        // 1.0.
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const in Qt, yet has to return an engine that painting
    // changes.
    mutable TextRecordingEngine m_engine;
};

struct OutputCase {
    const char* name;
    const char* whole;
    const char* shownStart; // what stays readable at the start of the cell
    const char* shownEnd;   // and at its end
    int nWiden;             // how much wider than its opening size the window is
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the bytes of the struct.
void PrintTo(const OutputCase& tested, std::ostream* os) {
    *os << tested.name;
}

class OutputColumnTest : public WindowTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(OutputColumnTest, ATextTooLongLosesItsFoldersMiddleAndTheTooltipHoldsItWhole) {
    const OutputCase& tested = GetParam();
    const QString whole = QString::fromUtf8(tested.whole);
    PrepareJob(true);
    m_dlg.resize(m_dlg.size() + QSize(tested.nWiden, 0));
    // The window's minimum width is its opening width, so a case that widens by 120 waits for the
    // minimum plus 120. The column must have its final width before it is measured and drawn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_dlg.width() == m_dlg.minimumWidth() + tested.nWiden; }, 5000));
    m_dlg.m_pListModel->SetOutputText(1, whole.toStdU16String());
    auto* list = static_cast<QTableView*>(Item(IDC_FILE_LIST));
    const QModelIndex cell = m_dlg.m_pListModel->index(1, COLUMN_OUTPUT);
    // A text that fitted would be drawn without an ellipsis, and the checks below would then say
    // nothing about shortening.
    ASSERT_GT(list->fontMetrics().horizontalAdvance(whole), list->visualRect(cell).width());

    TextRecordingDevice device(list->viewport()->size());
    list->viewport()->render(&device);
    const std::vector<QString>& texts = device.Texts();
    // The File column's texts are entries, which start otherwise.
    const auto shown = std::find_if(texts.begin(), texts.end(), [&](const QString& text) {
        // Three characters are enough to find the cell and come before any cut: "-> " for the
        // folder cases, "Cop" for the failure.
        return text.startsWith(whole.left(3));
    });
    ASSERT_NE(shown, texts.end());
    EXPECT_TRUE(shown->contains(QChar(0x2026))) << shown->toStdString();
    EXPECT_TRUE(shown->startsWith(QString::fromUtf8(tested.shownStart))) << shown->toStdString();
    EXPECT_TRUE(shown->endsWith(QString::fromUtf8(tested.shownEnd))) << shown->toStdString();
    // Shortening belongs to the drawing alone; the model still gives the full text.
    EXPECT_EQ(m_dlg.m_pListModel->data(cell, Qt::ToolTipRole).toString(), whole);
}

// A folder far wider than the column, as a rule of several levels gives.
#define LONG_FOLDER "-> 2010/2010-02-03 Holiday by the lake/Camera one/Evening"

// The case names become part of the test names, as in "Cases/OutputColumnTest.(test)/RenamedAs",
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputColumnTest,
    testing::Values(
        OutputCase{"FileTimeAtTheOpeningWidth", "-> 2010/2010-02-03 (file time)", "-> 2",
                   "3 (file time)", 0},
        OutputCase{"AlreadyThere", LONG_FOLDER " (already there)", "-> 2010", "(already there)",
                   120},
        OutputCase{"RenamedAs", LONG_FOLDER " as IMG_0001-1.JPG", "-> 2010", " as IMG_0001-1.JPG",
                   120},
        OutputCase{"WithCompanion", LONG_FOLDER " (with IMG_0003.JPG)", "-> 2010",
                   " (with IMG_0003.JPG)", 120},
        OutputCase{"AFailureLosesItsEnd",
                   "Copy Error: (13) Permission denied (/media/card/DCIM/100CANON/IMG_0003.JPG)",
                   "Copy Error: (13) ", "", 0}),
    [](const testing::TestParamInfo<OutputCase>& tested) { return tested.param.name; });

} // namespace
