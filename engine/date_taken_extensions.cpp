// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_extensions.h"

#include "platform/compare_strings.h"

#include <algorithm>

// Looks the extension up in the list one entry after another, ignoring case; an extension passed
// with its dot matches none.
bool IsDateTakenExtension(std::u16string_view extension) {
    return std::any_of(std::begin(kDateTakenExtensions), std::end(kDateTakenExtensions),
                       [extension](std::u16string_view known) {
                           return CompareStringsNoCase(extension, known) == 0;
                       });
}
