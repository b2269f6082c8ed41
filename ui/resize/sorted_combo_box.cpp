#include "ui/resize/sorted_combo_box.h"

#include "platform/compare_strings.h"

#include <QStringListModel>
#include <QStringView>
#include <algorithm>

namespace {

bool TextLess(const QString& left, const QString& right) {
    const QStringView leftView(left);
    const QStringView rightView(right);
    return CompareStringsNoCase({leftView.utf16(), static_cast<std::size_t>(leftView.size())},
                                {rightView.utf16(), static_cast<std::size_t>(rightView.size())}) <
           0;
}

} // namespace

CSortedComboBox::CSortedComboBox(bool bSorted, QWidget* parent)
    : QComboBox(parent), m_bSorted(bSorted), m_pModel(new QStringListModel(this)) {
    setModel(m_pModel);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void CSortedComboBox::AddStrings(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    const QString boxText = currentText();
    const int current = currentIndex();
    const QStringList items = m_pModel->stringList();
    QStringList added = texts;
    // The rules of a settings file that the program wrote come in order already.
    if (m_bSorted && !std::is_sorted(added.cbegin(), added.cend(), TextLess))
        std::stable_sort(added.begin(), added.end(), TextLess);

    QStringList merged;
    merged.reserve(items.size() + added.size());
    int newCurrent = -1;
    qsizetype item = 0;
    const auto takeItem = [&] {
        if (item == current)
            newCurrent = static_cast<int>(merged.size());
        merged.append(items[item++]);
    };
    // Each added text goes after the items not greater than it; unsorted, after them all.
    for (const QString& text : added) {
        while (item < items.size() && (!m_bSorted || !TextLess(text, items[item])))
            takeItem();
        merged.append(text);
    }
    while (item < items.size())
        takeItem();
    m_pModel->setStringList(merged);
    setCurrentIndex(newCurrent);
    setEditText(boxText);
}
