// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/message_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <deque>
#include <utility>

namespace shell {

namespace {

// Takes a message box's answer from a queue when one is waiting, and otherwise from a real modal
// box. Queued answers go out in order, and each one used leaves a record of its box until
// TakeAnsweredBoxes collects it.
std::deque<QMessageBox::StandardButton>& QueuedAnswers() {
    static std::deque<QMessageBox::StandardButton> answers;
    return answers;
}

std::vector<MessageBox::AnsweredBox>& AnsweredBoxes() {
    static std::vector<MessageBox::AnsweredBox> boxes;
    return boxes;
}

} // namespace

QMessageBox::StandardButton MessageBox::Show(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::Icon icon,
                                             QPointer<QMessageBox>* pShownBox) {
    if (!QueuedAnswers().empty()) {
        // The answer is not checked against the offered buttons, and pShownBox is left untouched
        // on this path.
        const QMessageBox::StandardButton answer = QueuedAnswers().front();
        QueuedAnswers().pop_front();
        AnsweredBoxes().push_back({text, buttons, icon});
        return answer;
    }
    QMessageBox box(icon, QStringLiteral("Vellumtide"), text, buttons, parent);
    // Qt's own catalogue may be missing (a static build carries only ours).
    for (const auto& [button, label] :
         {std::pair{QMessageBox::Ok, QT_TRANSLATE_NOOP("Shell", "OK")},
          std::pair{QMessageBox::Yes, QT_TRANSLATE_NOOP("Shell", "&Yes")},
          std::pair{QMessageBox::No, QT_TRANSLATE_NOOP("Shell", "&No")}}) {
        // The result is null for a button the box was not given, so a box with only Ok skips Yes
        // and No.
        if (QAbstractButton* shown = box.button(button))
            shown->setText(QCoreApplication::translate("Shell", label));
    }
    // The box lives on this stack frame; the QPointer turns null when it is destroyed on return.
    if (pShownBox)
        *pShownBox = &box;
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::SetNextAnswer(QMessageBox::StandardButton answer) {
    QueuedAnswers().push_back(answer);
}

std::vector<MessageBox::AnsweredBox> MessageBox::TakeAnsweredBoxes() {
    return std::exchange(AnsweredBoxes(), {});
}

} // namespace shell
