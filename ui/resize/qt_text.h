// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

// The program's UTF-16 texts as Qt's strings, for showing. A unit that is no half of a
// surrogate pair (in a file name, a byte that is not valid UTF-8) shows as U+FFFD. Texts that
// go back into the program, such as the paths in the boxes, are converted as they are.
inline QString ToQString(std::u16string_view text) {
    QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate())
            ++i;
        else if (shown[i].isSurrogate())
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}
