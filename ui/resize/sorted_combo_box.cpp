#include "ui/resize/sorted_combo_box.h"

#include "platform/ascii_case.h"

#include <QStringListModel>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The texts with A-Z folded to a-z: compared unit by unit they are in the order of
// CompareStringsNoCase, so each text is folded once, not in every comparison.
std::vector<std::u16string> FoldedTexts(const QStringList& texts) {
    std::vector<std::u16string> folded;
    folded.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        std::u16string& fold = folded.emplace_back(text.size(), u'\0');
        std::transform(text.cbegin(), text.cend(), fold.begin(),
                       [](QChar unit) { return platform::ToLowerAscii(unit.unicode()); });
    }
    return folded;
}

// The positions of the texts in their order, equal texts in the order they came; the list of a
// settings file that the program wrote is in order already.
std::vector<qsizetype> SortedOrder(const std::vector<std::u16string>& folded) {
    std::vector<qsizetype> order(folded.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    if (!std::is_sorted(folded.begin(), folded.end())) {
        std::stable_sort(order.begin(), order.end(), [&folded](qsizetype left, qsizetype right) {
            return folded[static_cast<std::size_t>(left)] < folded[static_cast<std::size_t>(right)];
        });
    }
    return order;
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
    QStringList merged;
    merged.reserve(items.size() + texts.size());
    int newCurrent = -1;
    if (!m_bSorted) {
        merged = items + texts;
        newCurrent = current;
    } else {
        // The list is in order: each added text goes after the items not greater than it.
        const std::vector<std::u16string> foldedItems = FoldedTexts(items);
        const std::vector<std::u16string> foldedTexts = FoldedTexts(texts);
        qsizetype item = 0;
        const auto takeItem = [&] {
            if (item == current)
                newCurrent = static_cast<int>(merged.size());
            merged.append(items[item++]);
        };
        for (const qsizetype text : SortedOrder(foldedTexts)) {
            const std::u16string& folded = foldedTexts[static_cast<std::size_t>(text)];
            while (item < items.size() && foldedItems[static_cast<std::size_t>(item)] <= folded)
                takeItem();
            merged.append(texts[text]);
        }
        while (item < items.size())
            takeItem();
    }
    m_pModel->setStringList(merged);
    setCurrentIndex(newCurrent);
    setEditText(boxText);
}
