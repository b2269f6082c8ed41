// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/fixtures/temp_tree.h"
#include "tests/ui/support/window_controls.h"
#include "ui/main_window/vellumtide_dlg.h"
#include "ui/shell/message_box.h"

#include <QPushButton>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace job_window {

// The main window with its rows and images in reach, and without the settings load of the
// first tick: every test fills the boxes itself.
class TestDlg : public CVellumtideDlg {
public:
    using CVellumtideDlg::m_imageList;
    using CVellumtideDlg::m_pListModel;
    using CVellumtideDlg::m_repaintPacer;

protected:
    void timerEvent(QTimerEvent* event) override;
};

// A shown window next to a temporary source root R: Day1 holds IMG_0001.JPG to IMG_0003.JPG
// (4 May 2013), Day2 IMG_0004.JPG and CLIP_0005.MOV (5 May 2013), Day3 IMG_0006.JPG
// (17 January 2014), and R itself OLD.JPG.
class WindowTest : public testing::Test, protected ui_support::WindowControls {
protected:
    void SetUp() override;
    void TearDown() override;
    const CResizeDlg& Window() const override { return m_dlg; }

    QPushButton* Button(int nID) const;
    // A path below the temporary tree, as the boxes take it.
    QString PathOf(std::string_view relative) const;

    QString Output(int nRow) const;
    // 0 for the tick, 1 for the cross, -1 for no image.
    int Image(int nRow) const;
    QString Status() const;
    // What the status line shows at the next frame: while a job runs, the window holds its
    // newest status until then. Read inside a report, the text of the reports before it.
    QString StatusAtNextFrame();

    // Fills the boxes for a job over Day1/IMG_0002.JPG to the end into "out".
    void PrepareJob(bool bCopy) const;
    bool WaitForJobEnd() const;
    std::vector<QString> AnsweredTexts() const;

    fixtures::TempTree m_tree;
    TestDlg m_dlg;
};

inline constexpr char kStopQuestion[] =
    "The copy process is still running\nDo you wish to terminate it?";
inline constexpr char kSuccessQuestion[] =
    "Copy process finished successfully\nDo you wish to close the program?";

} // namespace job_window
