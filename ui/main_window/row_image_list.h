// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <vector>

// The list's row images, cut from one strip of equally wide images.
class RowImageList {
public:
    // Loads the strip and cuts it into images imageWidth wide, each with its double-size form
    // where the strip has an "@2x" sibling of twice its size; false when it cannot be read.
    bool Create(const QString& stripPath, int imageWidth);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // The image, or a null icon for an index with no image (-1 above all).
    QIcon GetImage(int nImage) const;

private:
    std::vector<QIcon> m_images;
};
