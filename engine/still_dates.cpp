// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/still_dates.h"

#include "engine/date_taken_text.h"

// Offer parses a text only while its place is empty, so an unusable one leaves room for a later.
void StillDates::Offer(StillDatePlace place, std::string_view text) {
    std::optional<platform::LocalDate>& kept = m_dates[static_cast<std::size_t>(place)];
    if (!kept)
        kept = ParseDateTakenText(text);
}

std::optional<platform::LocalDate> StillDates::Best() const {
    // Array order is rank, whatever the order of the offers.
    for (const std::optional<platform::LocalDate>& date : m_dates) {
        if (date)
            return date;
    }
    return std::nullopt;
}
