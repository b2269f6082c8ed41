// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_date.h"

#include <ctime>

namespace platform {

bool GetLocalDate(std::int64_t time, LocalDate& date) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    // A narrower time_t would take another time than the one asked for.
    if (static_cast<std::int64_t>(seconds) != time)
        return false;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return false;
    date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return true;
}

} // namespace platform
