// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/message_box.h"

#include <deque>
#include <utility>

namespace shell {

namespace {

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
        const QMessageBox::StandardButton answer = QueuedAnswers().front();
        QueuedAnswers().pop_front();
        AnsweredBoxes().push_back({text, buttons, icon});
        return answer;
    }
    QMessageBox box(icon, QStringLiteral("Vellumtide"), text, buttons, parent);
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
