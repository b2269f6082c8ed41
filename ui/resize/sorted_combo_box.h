#pragma once

#include <QComboBox>

// An editable combo box whose list, when sorted, stays in case-insensitive order as items
// are added. Typing does not add to the list.
class CSortedComboBox : public QComboBox {
public:
    CSortedComboBox(bool bSorted, QWidget* parent);

    // Adds the text at its place in the order (at the end when unsorted); returns its index.
    int AddString(const QString& text);

private:
    bool m_bSorted;
};
