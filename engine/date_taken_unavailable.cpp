// SPDX-License-Identifier: GPL-3.0-or-later
// The still reader of a build without the metadata library: stills keep their file time.

#include "engine/still_date_taken.h"

bool ReadsPhotoDates() {
    return false;
}

void InitStillDateReader() {}

std::optional<platform::LocalDate> ReadStillDateTaken(const platform::FileReader& /*file*/,
                                                      IsoMediaKind /*kind*/) {
    return std::nullopt;
}
