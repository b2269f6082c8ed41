#include "ui/resize/sorted_combo_box.h"

#include "platform/compare_strings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct SortedText {
    std::u16string folded; // in the order of CompareStringsNoCase, folded once
    QString text;
    bool bCurrent = false;
};

bool FoldedLess(const SortedText& left, const SortedText& right) {
    return left.folded < right.folded;
}

std::vector<SortedText> FoldedTexts(const QStringList& texts) {
    std::vector<SortedText> folded;
    folded.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        folded.push_back({FoldCase(text.toStdU16String()), text});
    return folded;
}

} // namespace

CSortedComboBox::CSortedComboBox(bool bSorted, QWidget* parent)
    : QComboBox(parent), m_bSorted(bSorted) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

// Inserting one by one, each at a place found in the list, costs a shift of the list per item:
// a long list is merged whole and put in at once.
void CSortedComboBox::AddStrings(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    const QString boxText = currentText();
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    std::vector<SortedText> merged = FoldedTexts(items);
    if (currentIndex() >= 0)
        merged[static_cast<std::size_t>(currentIndex())].bCurrent = true;
    std::vector<SortedText> added = FoldedTexts(texts);
    if (m_bSorted)
        std::stable_sort(added.begin(), added.end(), FoldedLess);
    const std::size_t existing = merged.size();
    merged.insert(merged.end(), std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    // The merge takes equal items from the list first.
    if (m_bSorted)
        std::inplace_merge(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(existing),
                           merged.end(), FoldedLess);

    int current = -1;
    items.clear();
    items.reserve(static_cast<qsizetype>(merged.size()));
    for (const SortedText& item : merged) {
        if (item.bCurrent)
            current = static_cast<int>(items.size());
        items.append(item.text);
    }
    clear();
    insertItems(0, items);
    setCurrentIndex(current);
    setEditText(boxText);
}
