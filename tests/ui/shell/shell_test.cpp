// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_ids.h"
#include "ui/resize/app_icon.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/file_dialog.h"
#include "ui/shell/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the program's own dialogs: the about box as it shows and closes, and the message box and
// file choosers as they answer from a queue or, with nothing queued, by a real box. The queues are
// filled through the classes and not through an object, so each test queues just as many answers
// as it takes; one left over could answer a later test's call.
TEST(AboutDlgTest, ShowsIconTextsAndGripAtAFixedSize) {
    shell::CAboutDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Vellumtide"));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    QStringList texts;
    bool bIconShown = false;
    for (QLabel* label : dlg.findChildren<QLabel*>()) {
        texts << label->text();
        // Gathered over every label, as the icon sits in a label among those with texts.
        bIconShown = bIconShown || !label->pixmap().isNull();
    }
    EXPECT_TRUE(bIconShown);
    // The title bar shows the program's icon, as the main window's does.
    ASSERT_FALSE(dlg.windowIcon().isNull());
    // QIcon has no equality operator, so the icons are compared by the images they give at three
    // sizes.
    for (int nSize : {16, 32, 48})
        EXPECT_EQ(dlg.windowIcon().pixmap(nSize).toImage(), LoadAppIcon().pixmap(nSize).toImage())
            << nSize;
    EXPECT_TRUE(texts.contains(QStringLiteral("Vellumtide, Version 1.1")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Automatically catalogs images by subfolders based on modification date")));
    auto* grip = dlg.findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->isVisible());
    // The grip's geometry is in its parent's coordinates, so it compares with the dialog's rect()
    // and not with its place on the screen.
    EXPECT_EQ(grip->geometry().bottomRight(), dlg.rect().bottomRight());

    auto* ok = static_cast<QPushButton*>(dlg.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // click() runs the button's slots before it returns, so the dialog is already hidden and its
    // result set without an event loop.
    ok->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(MessageBoxTest, QueuedAnswersComeInOrder) {
    shell::MessageBox::SetNextAnswer(QMessageBox::Yes);
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    EXPECT_EQ(shell::MessageBox::Show(nullptr, QStringLiteral("Stop?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question),
              QMessageBox::Yes);
    EXPECT_EQ(shell::MessageBox::Show(nullptr, QStringLiteral("Stop?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question),
              QMessageBox::No);
}

TEST(MessageBoxTest, WithNothingQueuedARealBoxAsks) {
    QString caption;
    QString text;
    // Show does not return until the box is answered, so the click is queued beforehand and runs
    // once the box's own event loop turns. The captured locals are still alive then.
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(shell::MessageBox::Show(nullptr, QStringLiteral("Close the program?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question),
              QMessageBox::No);
    // The caller passes no caption: Show sets it itself.
    EXPECT_EQ(caption, QStringLiteral("Vellumtide"));
    EXPECT_EQ(text, QStringLiteral("Close the program?"));
}

TEST(FileDialogTest, QueuedNamesAnswerBothChoosersInOrder) {
    shell::FileDialog::SetNextFileName(QStringLiteral("/photos/a.jpg"));
    // An empty name is an answer too, as from a cancelled chooser, and takes its turn in the
    // queue. If it were skipped, the second call would get "/catalogue".
    shell::FileDialog::SetNextFileName(QString());
    shell::FileDialog::SetNextFileName(QStringLiteral("/catalogue"));
    EXPECT_EQ(shell::FileDialog::GetOpenFileName(nullptr, QString()),
              QStringLiteral("/photos/a.jpg"));
    EXPECT_TRUE(shell::FileDialog::GetOpenFileName(nullptr, QString()).isEmpty());
    EXPECT_EQ(shell::FileDialog::GetExistingFolder(nullptr, QString()),
              QStringLiteral("/catalogue"));
}

} // namespace
