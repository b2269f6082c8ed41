// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QStringList>

class QStringListModel;

// An editable combo box whose list, when sorted, stays in case-insensitive order as items
// are added. Typing does not add to the list.
class CSortedComboBox : public QComboBox {
public:
    CSortedComboBox(bool bSorted, QWidget* parent);

    // Adds the texts at their places in the order (at the end when unsorted), each after the
    // items equal to it, in one change of the list. The box's text and its current item stay.
    void AddStrings(const QStringList& texts);

private:
    bool m_bSorted;
    // A list of texts alone: a long list of rules costs no item objects.
    QStringListModel* m_pModel;
};
