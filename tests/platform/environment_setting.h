// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace platform_test {

// Sets an environment variable, or removes it when given no value, for the guard's lifetime;
// the value before comes back after.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_before;
};

// Puts the process in another time zone, given as a POSIX TZ rule, and back.
class TimeZoneSetting {
public:
    explicit TimeZoneSetting(const char* rule);
    ~TimeZoneSetting();
    TimeZoneSetting(const TimeZoneSetting&) = delete;
    TimeZoneSetting& operator=(const TimeZoneSetting&) = delete;

private:
    std::optional<EnvironmentSetting> m_zone;
};

} // namespace platform_test
