// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// The Output text shortened to a width: a done row's folder loses its middle, so that "-> "
// and what follows the folder (" (file time)", " as NAME", ...) stay whole; any other text
// loses its end.
QString ElideOutputText(const QString& text, const QFontMetrics& metrics, int width);

// Draws the Output column's cells with their text shortened by ElideOutputText.
class COutputColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
