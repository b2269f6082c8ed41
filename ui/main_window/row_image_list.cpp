// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/row_image_list.h"

#include <QPixmap>

namespace {

// The strip drawn at twice the size, for screens scaled by 2 or more, beside the strip as Qt
// names such files ("status_images@2x.png").
QString DoubleSizePathOf(const QString& stripPath) {
    const qsizetype dot = stripPath.lastIndexOf(QLatin1Char('.'));
    // With no dot the path comes back empty, and Create then goes without a double-size strip.
    return dot < 0 ? QString() : stripPath.left(dot) + QStringLiteral("@2x") + stripPath.mid(dot);
}

} // namespace

bool RowImageList::Create(const QString& stripPath, int imageWidth) {
    // Emptied before anything can fail, so after a false return GetImage gives null icons, not the
    // previous strip's images.
    m_images.clear();
    const QPixmap strip(stripPath);
    // A width of zero or less would keep the loop below from ever reaching the strip's end.
    if (strip.isNull() || imageWidth <= 0)
        return false;
    const QString doubleSizePath = DoubleSizePathOf(stripPath);
    QPixmap doubleStrip;
    if (!doubleSizePath.isEmpty() &&
        (!doubleStrip.load(doubleSizePath) || doubleStrip.size() != strip.size() * 2))
        doubleStrip = QPixmap();
    // Only whole images are cut: a strip 50 wide with imageWidth 16 gives three, at 0, 16 and 32,
    // and its last 2 columns are dropped.
    for (int x = 0; x + imageWidth <= strip.width(); x += imageWidth) {
        QIcon image(strip.copy(x, 0, imageWidth, strip.height()));
        if (!doubleStrip.isNull()) {
            QPixmap doubleImage = doubleStrip.copy(2 * x, 0, 2 * imageWidth, doubleStrip.height());
            // Marks 32 pixels as 16 logical ones, so the icon holds one image at two densities,
            // not a second, larger size.
            doubleImage.setDevicePixelRatio(2.0);
            image.addPixmap(doubleImage);
        }
        m_images.push_back(image);
    }
    return true;
}

QIcon RowImageList::GetImage(int nImage) const {
    if (nImage < 0 || nImage >= GetImageCount())
        return {};
    return m_images[static_cast<std::size_t>(nImage)];
}
