// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/output_column_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace {

constexpr QStringView kDonePrefix = u"-> ";
// What the job writes after a done row's folder begins with one of these, and all of it stays
// whole; a folder of the user's own that holds one has its end kept whole too.
constexpr QStringView kMarkerStarts[] = {u" (", u" as "};

} // namespace

QString ElideOutputText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (!text.startsWith(kDonePrefix))
        return metrics.elidedText(text, Qt::ElideRight, width);
    qsizetype markerStart = text.size();
    for (const QStringView start : kMarkerStarts) {
        const qsizetype found = text.indexOf(start, kDonePrefix.size());
        if (found >= 0)
            markerStart = std::min(markerStart, found);
    }
    const QStringView marker = QStringView(text).mid(markerStart);
    const int fixedWidth = metrics.horizontalAdvance(kDonePrefix.toString() + marker.toString());
    const QString folder = text.mid(kDonePrefix.size(), markerStart - kDonePrefix.size());
    QString elidedFolder =
        metrics.elidedText(folder, Qt::ElideMiddle, std::max(width - fixedWidth, 0));
    // With no room left for the folder, its place still shows that something was cut.
    if (elidedFolder.isEmpty() && !folder.isEmpty())
        elidedFolder = QString(QChar(0x2026));
    return kDonePrefix.toString() + elidedFolder + marker.toString();
}

void COutputColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int textWidth = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).width();
    // The style's own margin inside the text rectangle, as it leaves it when it elides.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    cell.text = ElideOutputText(cell.text, cell.fontMetrics, textWidth - 2 * margin);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}
