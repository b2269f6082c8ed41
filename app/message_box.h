#pragma once

#include <QMessageBox>

namespace app {

// The program's message boxes, captioned with its name. Tests queue the answers instead of
// answering a real box; with nothing queued the real box is shown.
class MessageBox {
public:
    static QMessageBox::StandardButton Show(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::Icon icon);
    static void setNextAnswer(QMessageBox::StandardButton answer);
};

} // namespace app
