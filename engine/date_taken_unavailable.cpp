// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken reader of a build without the metadata library: every file keeps its file
// time.

#include "engine/date_taken.h"
#include "platform/translated_text.h"

void InitDateTakenReader() {}

bool IsDateTakenAvailable() {
    return false;
}

std::u16string DateTakenUnavailableReason() {
    return platform::TranslateText("Engine", "This build of Vellumtide cannot read dates taken: "
                                             "it was built without the metadata library (exiv2).");
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view /*path*/) {
    return std::nullopt;
}
