// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_time_reader.h"

#include "platform/win32/io_helpers.h"
#include "platform/win32/system_failure.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

// 100-nanosecond intervals from 1601 to 1970, both UTC.
constexpr std::int64_t kIntervalsBefore1970 = 116444736000000000;
constexpr std::int64_t kIntervalsPerSecond = 10000000;

// Seconds, rounded down also before 1970.
std::int64_t SecondsSince1970(const FILETIME& time) {
    const auto intervals = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    const std::int64_t since = intervals - kIntervalsBefore1970;
    const std::int64_t seconds = since / kIntervalsPerSecond;
    return since % kIntervalsPerSecond < 0 ? seconds - 1 : seconds;
}

} // namespace

FileTimeReader::~FileTimeReader() = default;

bool FileTimeReader::ReadModificationTime(std::u16string_view path,
                                          std::int64_t& secondsSinceEpoch) {
    // The attributes of what stands at the path, a link itself included.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::ToWide(path).c_str(), GetFileExInfoStandard, &data))
        return win32::FailWithSystemError();
    // Only a reparse point needs a closer look: a cloud service's file is a file, a link is not.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        !win32::CheckRegularFileAt(path))
        return false;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return win32::FailWith(ERROR_ACCESS_DENIED);
    secondsSinceEpoch = SecondsSince1970(data.ftLastWriteTime);
    return true;
}

} // namespace platform
