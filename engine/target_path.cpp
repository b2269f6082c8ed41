// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/target_path.h"

#include "engine/date_pattern.h"
#include "platform/path_text.h"
#include "platform/translated_text.h"

#include <algorithm>

// Decides the subfolder an entry goes to and words the rows that report it. EntryTargetOf fills an
// EntryTarget from the planned date or a file time, and DoneRowText turns its flag and companion
// name into markers. The row functions do not convert separators, so the subfolder they get must
// already be in native form.
std::u16string SubfolderTextToNative(std::u16string subfolderText) {
    std::replace(subfolderText.begin(), subfolderText.end(), u'\\', platform::kNativeSeparator);
    return subfolderText;
}

EntryTarget EntryTargetOf(const PlannedDate* planned, std::int64_t modifiedAt,
                          std::u16string_view datePattern) {
    EntryTarget target;
    // The rule's backslash becomes the native separator, so that the row names the folder as
    // it stands on disk.
    if (planned != nullptr && planned->dateTaken) {
        target.subfolder =
            SubfolderTextToNative(FormatDatePattern(*planned->dateTaken, datePattern));
    } else {
        // Without a plan the file time is the normal source, so the flag stays false and the row
        // gets no marker.
        target.bFileTime = planned != nullptr;
        // mainFileTime, when set, outranks the entry's own time, so a companion is filed by its
        // main file's.
        const std::int64_t fileTime =
            planned != nullptr ? planned->mainFileTime.value_or(modifiedAt) : modifiedAt;
        target.subfolder = SubfolderTextToNative(FormatDatePattern(fileTime, datePattern));
    }
    if (planned != nullptr)
        target.strWithName = planned->strWithName;
    return target;
}

namespace {

// The row's folder text, before its markers.
std::u16string FolderText(std::u16string_view subfolder) {
    constexpr std::u16string_view kArrow = u"-> ";
    std::u16string text;
    text.reserve(kArrow.size() + subfolder.size());
    text.append(kArrow).append(subfolder);
    return text;
}

} // namespace

std::u16string DoneRowText(const EntryTarget& target) {
    std::u16string text = FolderText(target.subfolder);
    if (target.bFileTime)
        text = platform::FillText(platform::TranslateText("Engine", "%1 (file time)"), {text});
    // Each marker wraps the text so far, so both can apply: untranslated, "-> 2015" becomes "->
    // 2015 (file time)", then "-> 2015 (file time) (with A.CR3)".
    if (!target.strWithName.empty())
        text = platform::FillText(platform::TranslateText("Engine", "%1 (with %2)"),
                                  {text, target.strWithName});
    return text;
}

std::u16string AlreadyThereRowText(std::u16string_view subfolder) {
    return platform::FillText(platform::TranslateText("Engine", "%1 (already there)"),
                              {FolderText(subfolder)});
}

std::u16string KeptAsRowText(std::u16string_view subfolder, std::u16string_view name) {
    return platform::FillText(platform::TranslateText("Engine", "%1 as %2"),
                              {FolderText(subfolder), name});
}
