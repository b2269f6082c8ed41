// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/environment_setting.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace platform_test {

namespace {

// Changes environment variables for as long as a guard object lives, then puts back what was
// there. A null value stands for an absent variable, both when setting and when restoring.
void Put(const std::string& name, const char* value) {
#ifdef _WIN32
    // An empty value removes the variable there.
    _putenv_s(name.c_str(), value != nullptr ? value : "");
#else
    if (value != nullptr)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
#endif
}

} // namespace

EnvironmentSetting::EnvironmentSetting(const char* name, const char* value) : m_name(name) {
    if (const char* before = std::getenv(name))
        m_before = before;
    Put(m_name, value);
}

EnvironmentSetting::~EnvironmentSetting() {
    Put(m_name, m_before ? m_before->c_str() : nullptr);
}

TimeZoneSetting::TimeZoneSetting(const char* rule) : m_zone(std::in_place, "TZ", rule) {
    tzset();
}

// The variable must be restored before tzset() runs, since tzset() reads TZ; leaving it to the
// member's own destructor would be too late.
TimeZoneSetting::~TimeZoneSetting() {
    m_zone.reset();
    tzset();
}

} // namespace platform_test
