// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/row_image_list.h"

#include <QPixmap>

bool RowImageList::Create(const QString& stripPath, int imageWidth) {
    m_images.clear();
    const QPixmap strip(stripPath);
    if (strip.isNull() || imageWidth <= 0)
        return false;
    for (int x = 0; x + imageWidth <= strip.width(); x += imageWidth)
        m_images.emplace_back(strip.copy(x, 0, imageWidth, strip.height()));
    return true;
}

QIcon RowImageList::GetImage(int nImage) const {
    if (nImage < 0 || nImage >= GetImageCount())
        return {};
    return m_images[static_cast<std::size_t>(nImage)];
}
