// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/app_icon.h"

#include "res/resource_paths.h"

#include <QString>

// Gathers one image per listed size into a single icon; each path is the prefix, the size in
// decimal and the suffix.
QIcon LoadAppIcon() {
    QIcon icon;
    for (int size : res::kAppIconSizes) {
        const QString path = QString::fromUtf8(res::kAppIconPathPrefix) + QString::number(size) +
                             QString::fromUtf8(res::kAppIconPathSuffix);
        icon.addFile(path, QSize(size, size));
    }
    return icon;
}
