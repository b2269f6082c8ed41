// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/sorted_combo_box.h"

#include "platform/ascii_case.h"
#include "platform/compare_strings.h"

#include <QStringListModel>
#include <QStringView>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

bool TextLess(const QString& left, const QString& right) {
    const QStringView leftView(left);
    const QStringView rightView(right);
    return CompareStringsNoCase({leftView.utf16(), static_cast<std::size_t>(leftView.size())},
                                {rightView.utf16(), static_cast<std::size_t>(rightView.size())}) <
           0;
}

// The texts in the order of TextLess, equal texts in the order they came. Each text is folded
// once, not in each of the many comparisons of a long list.
QStringList SortedTexts(const QStringList& texts) {
    std::vector<std::u16string> folded;
    folded.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        std::u16string& fold = folded.emplace_back(text.toStdU16String());
        std::transform(fold.begin(), fold.end(), fold.begin(), platform::ToLowerAscii);
    }
    std::vector<qsizetype> order(folded.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::stable_sort(order.begin(), order.end(), [&folded](qsizetype left, qsizetype right) {
        return folded[static_cast<std::size_t>(left)] < folded[static_cast<std::size_t>(right)];
    });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const qsizetype text : order)
        sorted.append(texts[text]);
    return sorted;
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
    // The rules of a settings file that the program wrote come in order already.
    const QStringList added = !m_bSorted || std::is_sorted(texts.cbegin(), texts.cend(), TextLess)
                                  ? texts
                                  : SortedTexts(texts);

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
