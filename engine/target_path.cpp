// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/target_path.h"

#include "engine/date_pattern.h"
#include "engine/date_taken.h"
#include "platform/path_text.h"
#include "platform/translated_text.h"

#include <algorithm>
#include <optional>

std::u16string SubfolderTextToNative(std::u16string_view subfolderText) {
    std::u16string native(subfolderText);
    std::replace(native.begin(), native.end(), u'\\', platform::kNativeSeparator);
    return native;
}

std::u16string SubfolderTextOf(std::u16string_view source, std::int64_t modifiedAt,
                               std::u16string_view datePattern, bool bDateTaken, bool& bFileTime) {
    std::optional<platform::LocalDate> taken;
    if (bDateTaken)
        taken = ReadDateTaken(source);
    bFileTime = !taken.has_value();
    // The rule's backslash becomes the native separator, so that the row names the folder as
    // it stands on disk.
    return SubfolderTextToNative(bFileTime ? FormatDatePattern(modifiedAt, datePattern)
                                           : FormatDatePattern(*taken, datePattern));
}

std::u16string DoneRowText(std::u16string_view subfolder, bool bByFileTime) {
    std::u16string text = u"-> ";
    text.append(subfolder);
    if (bByFileTime)
        return platform::FillText(platform::TranslateText("Engine", "%1 (file time)"), {text});
    return text;
}
