// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken reader of a build without the metadata library: every file keeps its file
// time.

#include "engine/date_taken.h"

void InitDateTakenReader() {}

bool IsDateTakenAvailable() {
    return false;
}

std::u16string_view DateTakenUnavailableReason() {
    return u"This build of Vellumtide cannot read dates taken: it was built without the "
           u"metadata library (exiv2).";
}

std::optional<platform::LocalDate> ReadDateTaken(std::u16string_view /*path*/) {
    return std::nullopt;
}
