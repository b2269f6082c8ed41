// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_extensions.h"

#include "platform/compare_strings.h"

#include <algorithm>
#include <span>

namespace {

bool IsAmong(std::u16string_view extension, std::span<const std::u16string_view> known) {
    return std::ranges::any_of(known, [extension](std::u16string_view one) {
        return CompareStringsNoCase(extension, one) == 0;
    });
}

} // namespace

bool IsDateTakenExtension(std::u16string_view extension) {
    return IsAmong(extension, kDateTakenPhotoExtensions) ||
           IsAmong(extension, kDateTakenClipExtensions);
}
