// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <vector>

namespace shell {

// The program's message boxes, captioned with its name. Tests queue the answers instead of
// answering a real box; with nothing queued the real box is shown.
class MessageBox {
public:
    // pShownBox, when given, holds the real box while it is shown, so that its owner can
    // answer it.
    static QMessageBox::StandardButton Show(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::Icon icon,
                                            QPointer<QMessageBox>* pShownBox = nullptr);
    static void SetNextAnswer(QMessageBox::StandardButton answer);

    // A box that a queued answer went to.
    struct AnsweredBox {
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    };
    // The boxes answered from the queue so far, oldest first; the record starts empty again.
    static std::vector<AnsweredBox> TakeAnsweredBoxes();
};

} // namespace shell
