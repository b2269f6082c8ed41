#include "ui/resize/sorted_combo_box.h"

#include "platform/compare_strings.h"

CSortedComboBox::CSortedComboBox(bool bSorted, QWidget* parent)
    : QComboBox(parent), m_bSorted(bSorted) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

int CSortedComboBox::AddString(const QString& text) {
    int index = count();
    if (m_bSorted) {
        const std::u16string key = text.toStdU16String();
        // After any equal items, so that equal texts keep the order they came in.
        int low = 0;
        int high = count();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (CompareStringsNoCase(itemText(middle).toStdU16String(), key) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        index = low;
    }
    insertItem(index, text);
    return index;
}
