// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/local_date.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The dates a still's metadata offers, gathered from its Exif, IPTC and XMP, and the one that
// names its folder. The order is the one the desktop's own "Date taken" follows, so that the
// folder and the date the file browser shows agree:
enum class StillDatePlace {
    ExifOriginal,  // Exif DateTimeOriginal, in the Exif directory or the first one
    IptcCreated,   // IPTC DateCreated, or its XMP form photoshop:DateCreated
    XmpCreateDate, // xmp:CreateDate
    ExifDigitized, // Exif DateTimeDigitized
    XmpOriginal,   // exif:DateTimeOriginal
    XmpDigitized,  // exif:DateTimeDigitized
};

class StillDates {
public:
    // Keeps the day of the text for its place unless the place has one already; a text that
    // is no usable date is left out.
    void Offer(StillDatePlace place, std::string_view text);

    // Whether the best place has its day, so that nothing more can change Best().
    bool IsSettled() const { return m_dates[0].has_value(); }

    // The day of the best place that has one.
    std::optional<platform::LocalDate> Best() const;

private:
    static constexpr std::size_t kPlaces =
        static_cast<std::size_t>(StillDatePlace::XmpDigitized) + 1;
    std::array<std::optional<platform::LocalDate>, kPlaces> m_dates{};
};
