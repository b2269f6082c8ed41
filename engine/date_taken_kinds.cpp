// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken_kinds.h"

#include "platform/ascii_case.h"

#include <algorithm>

namespace {

// Tells a listed kind from a file's name alone: what follows the last dot is folded to upper case
// and compared with this table. The entries must stay in upper case, since only the name's side is
// folded.
constexpr std::u16string_view kExtensions[] = {
    // Photos.
    u"JPG", u"JPEG", u"HEIC", u"HEIF", u"AVIF", u"PNG", u"WEBP", u"TIF", u"TIFF", u"PSD", u"JP2",
    // Raw photos.
    u"CR2", u"CR3", u"CRW", u"DNG", u"NEF", u"NRW", u"ARW", u"SR2", u"PEF", u"ORF", u"RW2", u"RAF",
    u"MRW",
    // Movies of ISO base media and QuickTime boxes.
    u"MOV", u"MP4", u"M4V", u"3GP",
    // Clips of containers of their own.
    u"MTS", u"M2TS", u"AVI", u"MKV", u"WEBM", u"WMV", u"ASF", u"DV"};

} // namespace

std::span<const std::u16string_view> DateTakenExtensions() {
    return kExtensions;
}

bool IsDateTakenKind(std::u16string_view fileName) {
    const std::size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return false;
    // "a.b.jpg" gives "jpg"; a name that ends in its dot gives an empty extension, which equals no
    // entry.
    const std::u16string_view extension = fileName.substr(dot + 1);
    return std::ranges::any_of(kExtensions, [extension](std::u16string_view known) {
        return std::ranges::equal(extension, known, [](char16_t one, char16_t other) {
            return platform::ToUpperAscii(one) == other;
        });
    });
}
