// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_date.h"

#include <windows.h>

namespace platform {

namespace {

// Seconds from 1601, where FILETIME starts, to 1970, and FILETIME's units per second.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;

} // namespace

bool GetLocalDate(std::int64_t time, LocalDate& date) {
    if (time < -kSecondsFrom1601To1970 ||
        time > INT64_MAX / kFileTimeUnitsPerSecond - kSecondsFrom1601To1970)
        return false;
    const auto units =
        static_cast<std::uint64_t>((time + kSecondsFrom1601To1970) * kFileTimeUnitsPerSecond);
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    fileTime.dwHighDateTime = static_cast<DWORD>(units >> 32);
    SYSTEMTIME universal;
    SYSTEMTIME local;
    // Whether summer time held is decided for the day of the time itself, not for today, as
    // FileTimeToLocalFileTime would.
    if (!FileTimeToSystemTime(&fileTime, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return false;
    date = {local.wYear, local.wMonth, local.wDay};
    return true;
}

} // namespace platform
