// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/list_columns.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace {

// The File column's width in pixels of the template font, and the gap the Output column
// leaves after it.
constexpr int kFileColumnWidth = 130;
constexpr int kColumnGap = 5;

// An entry of a camera's card, whose folders and files are named by one rule: three digits
// and five characters, then four characters, four digits and an extension.
constexpr char16_t kCameraEntry[] = u"100CANON/IMG_0001.JPG";

// The width a cell of the list needs to show the text whole beside a row image, as the list
// draws its items, grid line included.
int CellWidthWithImage(const QTableView& list, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = text;
    const int nImageSize = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
    option.decorationSize =
        list.iconSize().isValid() ? list.iconSize() : QSize(nImageSize, nImageSize);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const int nGrid = list.showGrid() ? 1 : 0;
    return list.style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list)
               .width() +
           nGrid;
}

} // namespace

// The widths grow with the dialog font as the controls do. The template's File width alone
// still cuts a camera's entry short by a few characters once its row image shows, so the
// column is at least as wide as that entry needs.
ListColumnWidths ComputeListColumnWidths(const QTableView& list, const DialogBaseUnits& base) {
    const int nFile = std::max(TemplatePixelsToPixelsX(base, kFileColumnWidth),
                               CellWidthWithImage(list, QString::fromUtf16(kCameraEntry)));
    return {nFile, nFile + TemplatePixelsToPixelsX(base, kColumnGap)};
}
