// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/path_text.h"

#include <QString>
#include <string_view>

namespace ui_support {

// A text with a path in it, written with '/', as the window shows it: in the system's separators.
inline QString NativeText(std::string_view text) {
    QString native = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    native.replace(QLatin1Char('/'), QChar(platform::kNativeSeparator));
    return native;
}

} // namespace ui_support
