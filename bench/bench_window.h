// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main_window/vellumtide_dlg.h"

#include <QString>
#include <functional>
#include <string>

namespace bench {

// The main window, shown off screen, with its list refresh and rows in reach. It skips the
// settings load of its first tick, so it neither reads nor writes a settings file.
class BenchWindow : public CVellumtideDlg {
public:
    using CVellumtideDlg::m_pListModel;
    using CVellumtideDlg::RebuildFileList;

    void SetBoxText(int nID, const QString& text);
    void CheckButton(int nID);
    void ClickButton(int nID);
    bool IsButtonEnabled(int nID) const;
    void FocusBox(int nID);
    QWidget* ListViewport() const;
    // Shows the window and handles what the showing posted.
    void ShowAndSettle();
    // Runs the event loop for a while, as a person pauses after filling the boxes: what the
    // filling set off in the background (the path completion reading folders) is done by then.
    static void Pause(int nMilliseconds);
    // Waits until the rows the list has replaced are freed, which it leaves to a pool thread.
    static void LetOldRowsGo();
    // Posts a key's press and release as the window system sends them: to the open popup (the
    // path completion's list, which passes them on to its box) or else to the widget with the
    // keyboard focus. False when neither is there.
    static bool PostKeystroke(int key, const QString& text);
    // Called each time the window has finished painting a frame.
    void OnFramePainted(std::function<void()> onFramePainted);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> m_onFramePainted;
};

// The first file of the first subfolder and the last file of the last, in list order; empty
// when the tree has no subfolder with a file in it.
std::u16string FirstFileOf(const std::u16string& root);
std::u16string LastFileOf(const std::u16string& root);

// Makes Qt draw off screen unless the caller chose a platform.
void PreferOffscreenPlatform();

} // namespace bench
